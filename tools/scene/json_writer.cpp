#include "tools/scene/json_writer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace scene {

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

// nlohmann-json's serializer writes a finite double with this function of
// its own (shortest digits that read back the same); called directly, it
// needs no json value and no string of its own for each number.
void appendJsonNumber(std::string& text, double number)
{
    if (!std::isfinite(number)) {
        text += "null";
        return;
    }
    char digits[64];
    text.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, number));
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

} // namespace scene
