#include "tools/scene/scene_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace scene {
namespace {

// Decimal notation: an optional sign, digits with at most one point, and an
// optional exponent. strtod alone would also take "nan", "inf" and "0x10".
bool isDecimal(const std::string& text)
{
    std::size_t i = 0;
    const auto digitsFrom = [&text](std::size_t& at) {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        return at - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = digitsFrom(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitsFrom(i);
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digitsFrom(i) == 0) {
            return false;
        }
    }
    return i == text.size();
}

int parseDimension(const std::string& text, const std::string& flag, const std::string& which)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput(flag + ": the " + which + " '" + text + "' is not a whole number");
    }
    const int value = std::atoi(text.c_str());
    if (value < MIN_SIZE || value > MAX_SIZE) {
        throw BadInput(flag + ": the " + which + " " + text + " is " + outsideRange(MIN_SIZE, MAX_SIZE));
    }
    return value;
}

} // namespace

double parseNumber(const std::string& text, const std::string& what)
{
    if (!isDecimal(text)) {
        throw BadInput(what + ": '" + text + "' is not a number");
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) {
        throw BadInput(what + ": '" + text + "' is not a number");
    }
    if (std::fabs(value) > COORDINATE_LIMIT) {
        throw BadInput(what + ": " + text + " is " + outsideCoordinates());
    }
    return value;
}

Point parsePoint(const std::string& text, const std::string& flag)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not of the form X,Y");
    }
    return Point{parseNumber(text.substr(0, comma), flag + " X"), parseNumber(text.substr(comma + 1), flag + " Y")};
}

Point parseWholePoint(const std::string& text, const std::string& flag)
{
    const Point point = parsePoint(text, flag);
    if (point.x != std::floor(point.x) || point.y != std::floor(point.y)) {
        throw BadInput(flag + ": the cursor stands on whole pixels");
    }
    return point;
}

unsigned parseSeed(const std::string& text, const std::string& flag)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not a non-negative integer");
    }
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > UINT_MAX) {
        throw BadInput(flag + ": " + text + " is larger than " + std::to_string(UINT_MAX));
    }
    return static_cast<unsigned>(value);
}

void parseSize(const std::string& text, const std::string& flag, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not of the form WxH");
    }
    width = parseDimension(text.substr(0, x), flag, "width");
    height = parseDimension(text.substr(x + 1), flag, "height");
}

int parseCount(const std::string& text, const std::string& flag, int low, int high)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not a whole number");
    }
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) {
        throw BadInput(flag + ": " + text + " is " + outsideRange(low, high));
    }
    return value;
}

int parseChoice(const std::string& text, const std::string& flag, const char* what,
                std::initializer_list<const char*> names)
{
    int place = 0;
    std::string all;
    for (const char* name : names) {
        if (text == name) {
            return place;
        }
        all += (place++ == 0 ? "" : ", ") + std::string(name);
    }
    throw BadInput(flag + ": '" + text + "' is not " + what + " (there " + (place == 1 ? "is" : "are") + ": " + all
                   + ")");
}

} // namespace scene
