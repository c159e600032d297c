/*
 * Turns a world's JSON into a checked WorldDescription, and a description's polygons into Poly
 * objects. The text is read in pieces, each tested by TextCheck as it arrives. readWorld then
 * parses a text, with CountingIterator reporting progress and KeyCheck filtering keys during the
 * parse, and walks the resulting document, handing a Location down so that a refusal can name its
 * place. The version is settled before a coordinate is read, since it decides how far coordinates
 * may lie. Bad content ends in BadWorld, a failed read in UnreadableWorld.
 */
#include "world_file/world_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <iterator>

#include "geometry/vector.h"
#include "world/poly.h"

namespace world_file {
namespace {

using nlohmann::json;

// Where a value lies in the document, as a JSON pointer: /polygons/2/0.
class Location {
public:
    Location(const std::string& source, std::string pointer) : source(source), pointer(std::move(pointer)) {}

    // Each step makes a new Location and leaves this one as it was, so root can be used again for
    // every field: root / "polygons" / 2 / 0 gives /polygons/2/0.
    Location operator/(const std::string& key) const { return Location(source, pointer + "/" + key); }
    Location operator/(std::size_t index) const { return *this / std::to_string(index); }

    [[noreturn]] void fail(const std::string& what) const
    {
        throw BadWorld(source + ": " + (pointer.empty() ? "the document" : pointer) + ": " + what);
    }

private:
    // Held by reference: the string given to the first Location must outlive it and the ones
    // derived from it.
    const std::string& source;
    std::string pointer;
};

// The keys of a world's object; the last five are those --json writes beside
// the world, read past and not kept.
const char* const WORLD_KEYS[] = {"polygons", "start", "goal", "cursor", "size", "seed", "version",
                                  "route", "routeReachesGoal", "routeLength", "shortest", "nodes", "links"};
// An index into WORLD_KEYS, counted from 0: "version" is 6 and is kept, "route" is 7 and is
// skipped with those after it. A new key that is to be kept goes before "route", and this number
// rises with it.
constexpr std::size_t FIRST_SKIPPED_KEY = 7;

constexpr std::size_t READ_CHUNK = 1 << 16;
// The parser reports its place this often.
constexpr std::ptrdiff_t PARSE_REPORT_EVERY = 1 << 20;

// The characters a JSON text can start with, after white space.
bool startsJson(char c)
{
    // strchr also finds the string's closing NUL, so a NUL character would pass here; check() has
    // refused it before it asks. 0xEF is the first byte of a UTF-8 byte order mark.
    return std::strchr("{[\"-0123456789tfn", c) != nullptr || static_cast<unsigned char>(c) == 0xEF;
}

// Checks each piece of the text as it arrives, so that input that cannot be
// a world is refused at once, not once it has been read to its end.
class TextCheck {
public:
    explicit TextCheck(std::string source) : source(std::move(source)) {}

    // `from` is where the newest piece begins in the text gathered so far. Only that piece is
    // searched, so no byte is scanned twice, yet the positions in messages count from the start of
    // the text.
    void check(const std::string& text, std::size_t from)
    {
        if (const void* nul = std::memchr(text.data() + from, '\0', text.size() - from)) {
            throw BadWorld(source + ": byte " + std::to_string(static_cast<const char*>(nul) - text.data())
                           + " is a NUL byte: this is not a JSON text");
        }
        // White space may fill a whole piece; seenStart then stays false and the next piece is
        // searched for the first character.
        if (!seenStart) {
            const std::size_t first = text.find_first_not_of(" \t\r\n", from);
            if (first != std::string::npos) {
                seenStart = true;
                if (!startsJson(text[first])) {
                    throw BadWorld(source + ": byte " + std::to_string(first) + " ('" + printable(text[first])
                                   + "') starts no JSON text");
                }
            }
        }
        // Tested after the piece was added: a text of exactly MAX_WORLD_BYTES passes, one byte
        // more is refused. The shift turns bytes into MiB, 1 << 30 into 1024.
        if (static_cast<long long>(text.size()) > MAX_WORLD_BYTES) {
            throw BadWorld(source + ": more than " + std::to_string(MAX_WORLD_BYTES >> 20)
                           + " MiB, the most a world may hold");
        }
    }

private:
    static std::string printable(char c)
    {
        // A plain char may be negative from 0x80 up; as an unsigned byte it prints as two digits,
        // such as \x9F, which fit the small buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            return std::string(1, c);
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        return code;
    }

    std::string source;
    bool seenStart = false;
};

// A pointer into the text that tells the progress line how far the parser
// has come.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const std::string& text, const ReadProgress& progress)
        : at(at), text(&text), progress(&progress)
    {
    }
    reference operator*() const { return *at; }
    CountingIterator& operator++()
    {
        ++at;
        const std::ptrdiff_t done = at - text->data();
        // Reports at whole multiples of PARSE_REPORT_EVERY only: a text of 2.5 MiB gives two
        // reports, at 1 and 2 MiB, and none at its end. The second test is needed because an empty
        // std::function throws when called.
        if (done % PARSE_REPORT_EVERY == 0 && *progress) {
            (*progress)("reading the world's JSON", done, static_cast<long long>(text->size()));
        }
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
    bool operator!=(const CountingIterator& other) const { return at != other.at; }

private:
    // Pointers rather than references, so that iterators can be assigned to one another; the text
    // and the progress function must outlive the parse.
    const char* at;
    const std::string* text;
    const ReadProgress* progress;
};

// Refuses a key given twice in any object and, in the world's own object, a
// key the format does not know; skips the graph and routes that --json
// writes beside the world, so that they take no memory.
class KeyCheck {
public:
    explicit KeyCheck(const std::string& source) : source(source) {}

    // Called by the parser for each event; a false answer drops the value concerned from the
    // document. Depth 0 is the document itself, and depth 1 holds the keys and values of its own
    // object.
    bool operator()(int depth, json::parse_event_t event, json& parsed)
    {
        switch (event) {
        case json::parse_event_t::object_start:
            // One list of keys for each object now open, the innermost last, so the same key may
            // stand in two different objects but not twice in one.
            keysOf.emplace_back();
            break;
        case json::parse_event_t::object_end:
            keysOf.pop_back();
            break;
        case json::parse_event_t::key: {
            const std::string key = parsed.get<std::string>();
            std::vector<std::string>& keys = keysOf.back();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                throw BadWorld(source + ": the key \"" + key + "\" is given twice");
            }
            keys.push_back(key);
            if (depth == 1) {
                const auto known = std::find(std::begin(WORLD_KEYS), std::end(WORLD_KEYS), key);
                if (known == std::end(WORLD_KEYS)) {
                    throw BadWorld(source + ": \"" + key + "\" is not a key of a world");
                }
                // Set afresh at each key of the world's own object, and it holds for that key's
                // value. Keys deeper down leave it alone.
                skipping = known - std::begin(WORLD_KEYS) >= static_cast<std::ptrdiff_t>(FIRST_SKIPPED_KEY);
            }
            // Returns before the skipping test, so a key given twice inside a skipped value is
            // refused as well.
            return true;
        }
        default:
            break;
        }
        if (!skipping || depth == 0) {
            return true;
        }
        // The end of a skipped value at the top: the next key is read again.
        const bool ends = event == json::parse_event_t::value || event == json::parse_event_t::object_end
            || event == json::parse_event_t::array_end;
        if (depth == 1 && ends) {
            skipping = false;
        }
        // While skipping, scalars and ends are dropped but starts are let through. For "nodes":
        // [[1, 2]] the numbers go at depth 3, the inner array at its end at depth 2, and the outer
        // one at depth 1, where skipping also stops.
        return !ends;
    }

private:
    const std::string& source;
    std::vector<std::vector<std::string>> keysOf;
    bool skipping = false;
};

// How far coordinates may lie: within COORDINATE_LIMIT, or anywhere finite.
enum class Reach { WithinLimit, AnyFinite };

double coordinate(const json& value, const Location& where, Reach reach)
{
    if (!value.is_number()) {
        where.fail("expected a number, found " + std::string(value.type_name()));
    }
    const double number = value.get<double>();
    const bool within = reach == Reach::WithinLimit;
    // The limit itself is allowed: 10000 passes and 10000.5 fails. The comparison is negated so
    // that a NaN, which compares false, would be refused too.
    if (within ? !(std::fabs(number) <= COORDINATE_LIMIT) : !std::isfinite(number)) {
        where.fail("the coordinate " + value.dump() + " is " + (within ? outsideCoordinates() : "not finite"));
    }
    return number;
}

Point point(const json& value, const Location& where, Reach reach)
{
    if (!value.is_array() || value.size() != 2) {
        where.fail("expected a pair of numbers [x, y], found " + value.dump());
    }
    // Braces evaluate from left to right, so when both coordinates are wrong the message names x,
    // at /0.
    return Point{coordinate(value[0], where / 0, reach), coordinate(value[1], where / 1, reach)};
}

Point wholePoint(const json& value, const Location& where)
{
    // The limit holds for the cursor whatever the file's version, so no Reach is passed in. A
    // whole number written as 3.0 is accepted, 3.5 is not.
    const Point p = point(value, where, Reach::WithinLimit);
    if (p.x != std::floor(p.x) || p.y != std::floor(p.y)) {
        where.fail("the cursor stands on whole pixels, found " + value.dump());
    }
    return p;
}

Size size(const json& value, const Location& where)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        where.fail("expected a pair of whole numbers [w, h], found " + value.dump());
    }
    for (const json& side : value) {
        // Compared as long long before the narrowing to int below: 4294967936 is refused here,
        // where a 32-bit int could have wrapped it to 640.
        if (side.get<long long>() < MIN_SIZE || side.get<long long>() > MAX_SIZE) {
            where.fail("the size " + value.dump() + " is " + outsideRange(MIN_SIZE, MAX_SIZE));
        }
    }
    return Size{value[0].get<int>(), value[1].get<int>()};
}

std::vector<Point> polygon(const json& value, const Location& where, Reach reach)
{
    if (!value.is_array()) {
        where.fail("expected a polygon, an array of corners, found " + std::string(value.type_name()));
    }
    if (value.size() < 3) {
        where.fail("a polygon needs at least 3 corners, this one has " + std::to_string(value.size()));
    }
    std::vector<Point> corners;
    for (std::size_t k = 0; k < value.size(); ++k) {
        corners.push_back(point(value[k], where / k, reach));
    }
    // An empty string means that the corners keep the rule. It is asked only once each corner has
    // passed as a point, and the corners are returned in the order given.
    const std::string problem = convexityProblem(corners);
    if (!problem.empty()) {
        where.fail(problem);
    }
    return corners;
}

} // namespace

std::string readWorldText(const std::string& file, std::istream& in, const ReadProgress& progress)
{
    const bool standardInput = file == "-";
    const std::string source = standardInput ? "standard input" : file;
    std::FILE* stream = standardInput ? nullptr : std::fopen(file.c_str(), "rb");
    if (!standardInput && stream == nullptr) {
        throw UnreadableWorld("cannot read " + file + ": " + std::strerror(errno), errno);
    }
    long long expected = 0;
    if (stream != nullptr && std::fseek(stream, 0, SEEK_END) == 0) {
        // ftell gives -1 on failure; like 0, that counts as an unknown size, and nothing is
        // reserved for it.
        expected = std::ftell(stream);
        std::rewind(stream);
    }
    TextCheck check(source);
    std::string text;
    // The text takes its file's size at once, when the file tells it and a
    // world may hold it: grown as it is read, a gigabyte's text doubled its
    // room on its way and held twice its size.
    if (expected > 0 && expected <= MAX_WORLD_BYTES) {
        text.reserve(static_cast<std::size_t>(expected));
    }
    char buffer[READ_CHUNK];
    try {
        for (;;) {
            std::size_t got = 0;
            if (stream != nullptr) {
                got = std::fread(buffer, 1, sizeof buffer, stream);
            } else {
                // The last read usually comes up short and sets the stream's fail and end flags;
                // gcount still tells how much arrived. That is why only bad() counts as a failure
                // after the loop.
                in.read(buffer, sizeof buffer);
                got = static_cast<std::size_t>(in.gcount());
            }
            if (got == 0) {
                break;
            }
            const std::size_t from = text.size();
            text.append(buffer, got);
            check.check(text, from);
            if (progress) {
                // The total is never less than what is done, even when the file grows while it is
                // read. Standard input has no known size, so there the two are equal.
                progress("reading the world", static_cast<long long>(text.size()),
                         std::max(expected, static_cast<long long>(text.size())));
            }
        }
    } catch (...) {
        // Reached when TextCheck refuses the text, and also when the progress function throws or
        // memory runs out; the file is closed before the exception goes on.
        if (stream != nullptr) {
            std::fclose(stream);
        }
        throw;
    }
    // A folder opens but cannot be read.
    const bool failed = stream != nullptr ? std::ferror(stream) != 0 : in.bad();
    // Taken before fclose, which may set errno itself.
    const int reason = errno;
    if (stream != nullptr) {
        std::fclose(stream);
    }
    if (failed) {
        throw UnreadableWorld("cannot read " + source + (reason != 0 ? std::string(": ") + std::strerror(reason) : ""),
                            reason);
    }
    return text;
}

// The file's version, up to the newest the reader takes.
int versionOf(const json& document, const Location& root, int newestVersion)
{
    if (!document.contains("version")) {
        return PROGRAM_VERSION;
    }
    // The document is const here, and operator[] on a const json must not be asked for a key it
    // lacks; the test above guarantees that it is there.
    const json& version = document["version"];
    if (!version.is_number_integer() || version.get<long long>() < PROGRAM_VERSION
        || version.get<long long>() > ANY_COORDINATES_VERSION) {
        (root / "version").fail("expected a version 1 or 2, found " + version.dump());
    }
    // By default newestVersion is 1, so a valid version 2 is refused here with its own message; a
    // caller that passes 2 gets past this.
    if (version.get<int>() > newestVersion) {
        (root / "version").fail("version " + version.dump() + " is the library's world file, whose coordinates may lie "
                                + outsideCoordinates() + ": this program reads version "
                                + std::to_string(newestVersion));
    }
    return version.get<int>();
}

WorldDescription readWorld(const std::string& text, const std::string& source, const ReadProgress& progress,
                           int newestVersion)
{
    json document;
    try {
        const CountingIterator first(text.data(), text, progress);
        const CountingIterator last(text.data() + text.size(), text, progress);
        // A BadWorld thrown by KeyCheck is no json::exception, so it passes both handlers below
        // with its message unchanged.
        document = json::parse(first, last, KeyCheck(source));
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception, so its handler has to come first or the byte
        // position would be lost.
        throw BadWorld(source + ": malformed JSON at byte " + std::to_string(error.byte) + ": " + error.what());
    } catch (const json::exception& error) {
        // A number too large for a double: a coordinate outside any range.
        throw BadWorld(source + ": a number is " + outsideCoordinates() + ": " + error.what());
    }
    const Location root(source, "");
    if (!document.is_object()) {
        root.fail("expected an object with \"polygons\", found " + std::string(document.type_name()));
    }
    const Reach reach = versionOf(document, root, newestVersion) == ANY_COORDINATES_VERSION ? Reach::AnyFinite
                                                                                            : Reach::WithinLimit;
    WorldDescription world;
    // On a document that is not const, operator[] would add a missing key as null, so each
    // optional field is asked for with contains first. A field present as null is refused, not
    // taken as absent.
    if (document.contains("start")) {
        world.start = point(document["start"], root / "start", reach);
    }
    if (document.contains("goal")) {
        world.goal = point(document["goal"], root / "goal", reach);
    }
    if (document.contains("cursor")) {
        world.cursor = wholePoint(document["cursor"], root / "cursor");
    }
    if (document.contains("size")) {
        world.size = size(document["size"], root / "size");
    }
    // The seed is what a writer says of the world; a reader takes it when
    // it is one.
    if (document.contains("seed") && document["seed"].is_number_unsigned()
        && document["seed"].get<unsigned long long>() <= 0xFFFFFFFFull) {
        // Unlike the other fields, an unusable seed is no error: -1, 2.5 or 4294967296 leave it
        // unset.
        world.seed = document["seed"].get<unsigned>();
    }
    if (!document.contains("polygons")) {
        root.fail("the field \"polygons\" is missing");
    }
    const json& polygons = document["polygons"];
    if (!polygons.is_array()) {
        (root / "polygons").fail("expected an array of polygons, found " + std::string(polygons.type_name()));
    }
    // An empty array is accepted and gives a world without polygons; the first bad polygon ends
    // the reading.
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        world.polygons.push_back(polygon(polygons[i], root / "polygons" / i, reach));
        if (progress) {
            progress("checking the polygons", static_cast<long long>(i + 1), static_cast<long long>(polygons.size()));
        }
    }
    return world;
}

void addPolygons(const WorldDescription& world, GenArray<Poly>& polys, const ReadProgress& progress)
{
    for (std::size_t i = 0; i < world.polygons.size(); ++i) {
        std::vector<Vector> points;
        for (const Point& corner : world.polygons[i]) {
            points.emplace_back(corner.x, corner.y, 0);
        }
        // Added after what the list already holds, in the world's order. The corners are not
        // checked again here, so a description that did not come from readWorld must keep the
        // polygon rules itself.
        polys.add(polygonWithCorners(points));
        if (progress) {
            progress("adding the polygons", static_cast<long long>(i + 1), static_cast<long long>(world.polygons.size()));
        }
    }
}

} // namespace world_file
