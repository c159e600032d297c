/*
 * Converts between COLORREF pixel images and 8-bit RGB PNG data through stb. Writing to a stream
 * and encoding to memory both check the image first and then share one compression step, which
 * differs only in the callback that takes the bytes. A failed write is remembered in the
 * callback's context and looked at once compression is over. Writing to a path wraps the stream
 * version, and reading turns stb's decoded bytes back into pixels.
 */
#include "files/png_file.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

// The implementations of stb's writer and reader live in this file only; the
// reader takes PNG files alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace png_file {
namespace {

constexpr int RGB_CHANNELS = 3;

// COLORREF keeps red in its lowest byte, so 0x00302010 gives the bytes 0x10, 0x20, 0x30. The rows
// follow each other without padding, and stb reads width * height * 3 bytes, so the image must
// hold width * height pixels.
std::vector<unsigned char> rgbBytes(const PixelImage& image)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(image.pixels.size() * RGB_CHANNELS);
    for (const COLORREF colour : image.pixels) {
        bytes.push_back(static_cast<unsigned char>(colour & 0xFF));
        bytes.push_back(static_cast<unsigned char>((colour >> 8) & 0xFF));
        bytes.push_back(static_cast<unsigned char>((colour >> 16) & 0xFF));
    }
    return bytes;
}

// What writeBytes gets as its context: stb's callback returns nothing, so a failure can only be
// reported through here.
struct Destination {
    std::FILE* stream;
    // The system's reason for the first write that failed; 0 while none has.
    int failure;
};

// Why an image cannot be a PNG; empty when it can.
std::string imageProblem(const PixelImage& image)
{
    if (image.width <= 0 || image.height <= 0) {
        return "the image is empty";
    }
    // The row length, width * 3, is computed as an int: 715827882 is the widest that fits, giving
    // 2147483646.
    if (image.width > std::numeric_limits<int>::max() / RGB_CHANNELS) {
        return "the image is too wide";
    }
    return "";
}

// Hands the PNG's bytes to `write`, a piece at a time; false when stb cannot
// compress the image.
bool compress(const PixelImage& image, stbi_write_func* write, void* context)
{
    const std::vector<unsigned char> bytes = rgbBytes(image);
    return stbi_write_png_to_func(write, context, image.width, image.height, RGB_CHANNELS, bytes.data(),
                                  image.width * RGB_CHANNELS)
        != 0;
}

void appendBytes(void* context, void* data, int size)
{
    auto* png = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    png->insert(png->end(), bytes, bytes + size);
}

void writeBytes(void* context, void* data, int size)
{
    auto* destination = static_cast<Destination*>(context);
    const auto count = static_cast<std::size_t>(size);
    // After one failure the remaining pieces are skipped, so the first reason is the one reported.
    if (destination->failure == 0 && std::fwrite(data, 1, count, destination->stream) != count) {
        destination->failure = errno != 0 ? errno : EIO;
    }
}

} // namespace

bool write(std::FILE* stream, const PixelImage& image, std::string& error)
{
    error = imageProblem(image);
    if (!error.empty()) {
        return false;
    }
    Destination destination{stream, 0};
    if (!compress(image, writeBytes, &destination)) {
        error = "the image could not be compressed";
        return false;
    }
    // fwrite may have left bytes in the stream's buffer, so a full disk can show up only at this
    // flush.
    if (destination.failure == 0 && (std::fflush(stream) != 0 || std::ferror(stream) != 0)) {
        destination.failure = errno != 0 ? errno : EIO;
    }
    if (destination.failure != 0) {
        error = std::strerror(destination.failure);
        return false;
    }
    return true;
}

std::vector<unsigned char> encode(const PixelImage& image, std::string& error)
{
    std::vector<unsigned char> png;
    error = imageProblem(image);
    if (error.empty() && !compress(image, appendBytes, &png)) {
        error = "the image could not be compressed";
        png.clear();
    }
    return png;
}

bool writeFile(const std::string& path, const PixelImage& image, std::string& error)
{
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const bool written = write(stream, image, error);
    // The stream is closed even when the write failed, and a failure to close is reported only
    // after a good write, so it does not hide the earlier reason.
    const bool closed = std::fclose(stream) == 0;
    if (written && !closed) {
        error = "cannot finish writing " + path;
    }
    return written && closed;
}

std::optional<PixelImage> readFile(const std::string& path, std::string& error)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb convert to three channels whatever the file holds, so the loop
    // below can step by 3; `channels` receives the file's own count.
    unsigned char* bytes = stbi_load(path.c_str(), &width, &height, &channels, RGB_CHANNELS);
    if (bytes == nullptr) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = RGB(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    }
    stbi_image_free(bytes);
    return image;
}

} // namespace png_file
