#include "world_file/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using world_file::JsonWriter;

std::string written(double number)
{
    JsonWriter json;
    json.value(number);
    return json.takeText();
}

// The digits of a number's mantissa from its first non-zero digit to its
// last: "1.2500e+03" and "1250.0" both have 3.
std::size_t significantDigits(const std::string& text)
{
    std::string digits;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    return first == std::string::npos ? 1 : last - first + 1;
}

// Every double is written as nlohmann-json's own dump writes it, and what is
// not null reads back to the same bits.
TEST(JsonWriterTest, DoublesAreWrittenAsNlohmannJsonWritesThem)
{
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -2.5,
                            0.1,
                            1.0 / 3.0,
                            123456789012345678.0,
                            1e15,
                            1e16,
                            1e-4,
                            1e-5,
                            -200.00000000000003,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double number : cases) {
        const std::string text = written(number);
        EXPECT_EQ(text, nlohmann::json(number).dump()) << number;
        if (std::isfinite(number)) {
            const double back = nlohmann::json::parse(text).get<double>();
            EXPECT_EQ(std::memcmp(&back, &number, sizeof number), 0) << text;
        } else {
            EXPECT_EQ(text, "null");
        }
    }
}

// The same over random doubles of every magnitude, their bits drawn at
// random: the text is dump's, reads back to the same bits, and has no more
// significant digits than a double needs (17), nor fewer than the shortest
// text that reads back to it.
TEST(JsonWriterTest, RandomDoublesReadBackToTheirBitsInFewDigits)
{
    std::mt19937_64 bits(2026);
    int checked = 0;
    while (checked < 100000) {
        const std::uint64_t pattern = bits();
        double number = 0;
        std::memcpy(&number, &pattern, sizeof number);
        if (!std::isfinite(number)) {
            continue;
        }
        ++checked;
        const std::string text = written(number);
        ASSERT_EQ(text, nlohmann::json(number).dump());
        const double back = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&back, &number, sizeof number), 0) << text;
        char shortest[64];
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, number, std::chars_format::scientific);
        const std::size_t digits = significantDigits(text);
        ASSERT_LE(digits, static_cast<std::size_t>(std::numeric_limits<double>::max_digits10)) << text;
        ASSERT_GE(digits, significantDigits(std::string(shortest, end.ptr))) << text;
    }
}

TEST(JsonWriterTest, ItemsStandOneALineOrStayOnTheirContainersLine)
{
    std::string out;
    JsonWriter json([&out](const std::string& text) {
        out += text;
        return true;
    });
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    json.key("size");
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    json.value(664);
    json.value(std::numeric_limits<double>::quiet_NaN());
    json.endArray();
    json.key("empty");
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    json.endArray();
    json.key("pair");
    json.beginArray();
    json.value(-0.0);
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    json.value(true);
    json.value(nullptr);
    json.endArray();
    json.endArray();
    json.endObject();
    ASSERT_TRUE(json.finish());
    EXPECT_EQ(out, "{\n  \"size\": [\n    664,\n    null\n  ],\n  \"empty\": [],\n  \"pair\": [-0.0, [true, null]]\n}\n");
}

} // namespace
