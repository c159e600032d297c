/*
 * Converts between PixelImage and 8-bit RGB PNG through libpng. Writing goes through the row-based
 * interface, whose errors jump back into write() by longjmp, and reading through the simplified
 * png_image interface, which returns a status instead. Both directions report failure in the
 * caller's error string as well as in the return value.
 */
#include "tools/png_file.h"

#include <png.h>

#include <csetjmp>
#include <memory>
#include <vector>

namespace png_file {
namespace {

// libpng requires an error handler not to return, so this stores the message in the string that
// write() registered and then jumps to the setjmp there.
void recordError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error != nullptr) {
        *error = message;
    }
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Packs the pixels as red, green, blue without row padding. COLORREF keeps red in its low byte, so
// 0x00332211 becomes 0x11, 0x22, 0x33.
std::vector<png_byte> rgbRows(const PixelImage& image)
{
    std::vector<png_byte> bytes(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    std::size_t k = 0;
    for (const COLORREF colour : image.pixels) {
        bytes[k++] = static_cast<png_byte>(colour & 0xFF);
        bytes[k++] = static_cast<png_byte>((colour >> 8) & 0xFF);
        bytes[k++] = static_cast<png_byte>((colour >> 16) & 0xFF);
    }
    return bytes;
}

} // namespace

// Leaves the stream open on success and failure alike; closing it is the caller's part.
bool write(std::FILE* stream, const PixelImage& image, std::string& error)
{
    if (image.width <= 0 || image.height <= 0) {
        error = "the image is empty";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, recordError, ignoreWarning);
    if (png == nullptr) {
        error = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Both vectors are built before setjmp, so a jump back skips no constructor or destructor of
    // theirs and the return below still frees them.
    std::vector<png_byte> bytes = rgbRows(image);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] = bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
    }
    // setjmp gives 0 when first called and non-zero when recordError jumps here, so a libpng error
    // in any later call ends in this branch.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error.empty()) {
            error = "libpng failed";
        }
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here brings out write errors that stdio's buffer would otherwise hide until the
    // close.
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const PixelImage& image, std::string& error)
{
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    // The stream is closed even after a failed write, and a close error is reported only if
    // writing succeeded, so the earlier message survives.
    const bool written = write(stream, image, error);
    const bool closed = std::fclose(stream) == 0;
    if (written && !closed) {
        error = "cannot finish writing " + path;
    }
    return written && closed;
}

std::optional<PixelImage> readFile(const std::string& path, std::string& error)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&reader, path.c_str()) == 0) {
        error = reader.message;
        return std::nullopt;
    }
    reader.format = PNG_FORMAT_RGB;
    // The size depends on the format set just above: three bytes a pixel, so a 4 by 2 image takes
    // 24.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(reader));
    if (png_image_finish_read(&reader, nullptr, bytes.data(), 0, nullptr) == 0) {
        error = reader.message;
        png_image_free(&reader);
        return std::nullopt;
    }
    PixelImage image;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = RGB(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    }
    return image;
}

} // namespace png_file
