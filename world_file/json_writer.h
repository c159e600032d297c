// JSON written as it is produced. A container either puts its items one a
// line, indented by two spaces a level, or keeps them on one line ("a, b");
// everything inside a one-line container stays on its line. Doubles are
// written as nlohmann-json writes them, so that they read back the same.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace world_file {

// Appends a double as nlohmann-json's dump writes it, in digits that read
// back to the same double (NaN and the infinities as null).
void appendJsonNumber(std::string& text, double number);

class JsonWriter {
public:
    // Takes the text in pieces of about CHUNK bytes; returns false when it
    // cannot keep it, which ends the writing.
    using Sink = std::function<bool(const std::string& text)>;
    static constexpr std::size_t CHUNK = 1 << 16;

    enum class Layout { OneLine, ItemPerLine };

    explicit JsonWriter(Sink sink) : sink(std::move(sink)) {}

    // A writer of one value on one line, for another writer's rawValue:
    // nothing goes to a sink, the text stays until takeText.
    JsonWriter() = default;

    void beginObject(Layout layout = Layout::OneLine) { open('{', layout); }
    void endObject() { close('}'); }
    void beginArray(Layout layout = Layout::OneLine) { open('[', layout); }
    void endArray() { close(']'); }
    // The key of the next value in the object being written: letters only,
    // which need no escaping.
    void key(const char* name);

    // A double as appendJsonNumber writes it; whole numbers, booleans and
    // null as JSON has them.
    void value(double number);
    void value(long long number);
    void value(int number) { value(static_cast<long long>(number)); }
    void value(unsigned number) { value(static_cast<long long>(number)); }
    void value(bool truth);
    void value(std::nullptr_t);

    // A value on one line, written by another writer.
    void rawValue(const std::string& valueText);
    std::string takeText() { return std::move(text); }

    // Ends the document with a line break and hands over what is left; false
    // when the sink refused any of it.
    bool finish();

private:
    struct Level {
        bool oneLine = true;
        int items = 0;
        bool afterKey = false;
    };

    void open(char bracket, Layout layout);
    void close(char bracket);
    void startValue();
    void scalar(const char* literal);
    void flushIfFull();

    Sink sink;
    std::string text;
    std::vector<Level> levels;
    bool failed = false;
};

} // namespace world_file
