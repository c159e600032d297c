#include "tools/scene/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using scene::JsonWriter;

std::string written(double number)
{
    JsonWriter json;
    json.value(number);
    return json.takeText();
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
