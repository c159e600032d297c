#include "world_file/json_writer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace world_file {

// A value (or a key) after another is set off by a comma; in an item-per-line
// container each stands on a line of its own. A value after its key follows
// on the key's line.
void JsonWriter::startValue()
{
    if (levels.empty()) {
        return;
    }
    Level& level = levels.back();
    if (level.afterKey) {
        level.afterKey = false;
        return;
    }
    const bool first = level.items++ == 0;
    if (level.oneLine) {
        if (!first) {
            text += ", ";
        }
        return;
    }
    text += first ? "\n" : ",\n";
    text.append(2 * levels.size(), ' ');
}

void JsonWriter::key(const char* name)
{
    startValue();
    text += '"';
    text += name;
    text += "\": ";
    levels.back().afterKey = true;
}

namespace {

// The text that nlohmann-json's dump gives a finite double, from the
// function its serializer calls: Grisu2's digits, which read back to the
// same double in at most 17 digits (the shortest text for nearly every
// double, a digit or two longer for about one in a thousand), with ".0" on
// a whole number ("-200.0"). Called directly, it needs no json
// value and no string of its own for each number. The function is in the
// library's internal namespace, which makes no promise to its users: the
// writer's tests check on many random doubles that it still gives dump's
// text. (The standard library's to_chars writes "-200" and, for about one
// double in a thousand, one digit fewer: the files would change.)
char* writeLikeNlohmannDump(char* first, char* last, double number)
{
    return nlohmann::detail::to_chars(first, last, number);
}

} // namespace

void appendJsonNumber(std::string& text, double number)
{
    if (!std::isfinite(number)) {
        text += "null";
        return;
    }
    char digits[64];
    text.append(digits, writeLikeNlohmannDump(digits, digits + sizeof digits, number));
}

void JsonWriter::value(double number)
{
    startValue();
    appendJsonNumber(text, number);
    flushIfFull();
}

void JsonWriter::value(long long number)
{
    startValue();
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, written.ptr);
    flushIfFull();
}

void JsonWriter::value(bool truth)
{
    scalar(truth ? "true" : "false");
}

void JsonWriter::value(std::nullptr_t)
{
    scalar("null");
}

void JsonWriter::scalar(const char* literal)
{
    startValue();
    text += literal;
    flushIfFull();
}

// A long text goes to the sink as it is, without a copy.
void JsonWriter::rawValue(const std::string& valueText)
{
    startValue();
    if (sink && text.size() + valueText.size() >= CHUNK) {
        failed = failed || !sink(text) || !sink(valueText);
        text.clear();
        return;
    }
    text += valueText;
}

void JsonWriter::open(char bracket, Layout layout)
{
    startValue();
    text += bracket;
    const bool insideOneLine = !levels.empty() && levels.back().oneLine;
    levels.push_back(Level{layout == Layout::OneLine || insideOneLine});
}

// An empty container closes where it opened.
void JsonWriter::close(char bracket)
{
    const Level level = levels.back();
    levels.pop_back();
    if (!level.oneLine && level.items > 0) {
        text += '\n';
        text.append(2 * levels.size(), ' ');
    }
    text += bracket;
    flushIfFull();
}

void JsonWriter::flushIfFull()
{
    if (sink && text.size() >= CHUNK) {
        failed = failed || !sink(text);
        text.clear();
    }
}

bool JsonWriter::finish()
{
    text += '\n';
    failed = failed || !sink(text);
    text.clear();
    return !failed;
}

} // namespace world_file
