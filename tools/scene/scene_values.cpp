#include "tools/scene/scene_values.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "world/random_sequence.h"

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

// A whole number in decimal: an optional sign and digits, as many as are
// given (a value past what a count can hold is kept as the largest, which
// every limit refuses). None when the text is no whole number.
std::optional<long long> wholeNumber(const std::string& text)
{
    const std::size_t digits = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) {
        return std::nullopt;
    }
    constexpr long long LARGEST = LLONG_MAX / 10;
    long long value = 0;
    for (std::size_t k = digits; k < text.size(); ++k) {
        value = value >= LARGEST ? LARGEST : value * 10 + (text[k] - '0');
    }
    return text[0] == '-' ? -value : value;
}

// A whole number within [low, high]; `what` names it in messages.
long long wholeNumberWithin(const std::string& text, const std::string& what, long long low, long long high)
{
    const std::optional<long long> value = wholeNumber(text);
    if (!value) {
        throw BadInput(what + " '" + text + "' is not a whole number");
    }
    if (*value < low || *value > high) {
        throw BadInput(what + " " + text + " is " + outsideRange(low, high));
    }
    return *value;
}

} // namespace

double parseNumber(const std::string& text, const std::string& what)
{
    if (!isDecimal(text)) {
        throw BadInput(what + ": '" + text + "' is not a number");
    }
    // A number too small for a double is the nearest one, as a world file
    // reads it; one too large is outside any limit.
    const double value = std::strtod(text.c_str(), nullptr);
    if (!(std::fabs(value) <= COORDINATE_LIMIT)) {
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
    if (comma == 0 || comma + 1 == text.size()) {
        throw BadInput(flag + ": '" + text + "' has no " + (comma == 0 ? "X before" : "Y after") + " its comma");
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
    return static_cast<unsigned>(wholeNumberWithin(text, flag + ":", 0, UINT_MAX));
}

bool seedZeroMakesSeedOne()
{
    constexpr int DRAWS = 8;
    RandomSequence zero(0);
    RandomSequence one(1);
    for (int k = 0; k < DRAWS; ++k) {
        if (zero.draw() != one.draw()) {
            return false;
        }
    }
    return true;
}

void parseSize(const std::string& text, const std::string& flag, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not of the form WxH");
    }
    width = static_cast<int>(wholeNumberWithin(text.substr(0, x), flag + ": the width", MIN_SIZE, MAX_SIZE));
    height = static_cast<int>(wholeNumberWithin(text.substr(x + 1), flag + ": the height", MIN_SIZE, MAX_SIZE));
}

int parseCount(const std::string& text, const std::string& flag, int low, int high)
{
    return static_cast<int>(wholeNumberWithin(text, flag + ":", low, high));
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
