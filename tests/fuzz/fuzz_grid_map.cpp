// Any bytes as a grid map's text through the C++ face (now and then the bytes
// themselves, else a well-formed header with the bytes as cells), then
// shortest paths on it: a map is read or refused with WorldFileError; nothing
// may crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_ask_paths.h"
#include "fuzz_input_bytes.h"
#include "tamrel/tamrel.h"

namespace {

// Free cells more often than blocked ones, and every letter the format knows.
constexpr char cells[] = "....GS@@OTW";

std::string mapText(FuzzBytes& bytes)
{
    const int width = bytes.count(1, 24);
    const int height = bytes.count(1, 24);
    std::string text = "type octile\nheight " + std::to_string(height) + "\nwidth " + std::to_string(width) + "\nmap\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t cell = bytes.byte();
            // Mostly letters the format knows; one byte in 64 a stray one.
            text += cell % 64 == 63 ? 'x' : cells[cell % (sizeof cells - 1)];
        }
        text += '\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    FuzzBytes bytes(data + 1, size - 1);
    const std::string text = data[0] % 8 == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                              : mapText(bytes);
    std::optional<tamrel::World> world;
    try {
        world.emplace(tamrel::World::fromGridMap(text, tamrel::BuildOptions{1}));
    } catch (const tamrel::WorldFileError&) {
        return 0;
    }
    askPaths(*world, bytes);
    return 0;
}
