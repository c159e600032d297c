// Device contexts, 32-bit DIB sections and brushes as plain pixel buffers.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/core/current_backend.h"
#include "platform/core/window.h"
#include "platform/inspection.h"

// One type serves both kinds of object: the size and pixels matter only for a bitmap, the colour
// only for a brush.
struct PlatformGdiObject {
    enum class Kind { Bitmap, Brush } kind = Kind::Bitmap;
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF colour = 0;
    // The memory context that holds this bitmap, or null. It stays null for the stock bitmap,
    // which many contexts hold at once.
    PlatformDeviceContext* selectedInto = nullptr;
    bool stock = false;
};

// Where a device context draws: the pixels of its selected bitmap or of its
// window's client area, as a plain view, so that a pixel write is one bounds
// test and one store. The sizes are size_t, which a pixel store cannot alias.
struct PlatformDeviceContext {
    // Set for a context from GetDC, null for a memory context; the functions below tell the two
    // apart by it.
    PlatformWindow* window = nullptr;
    PlatformGdiObject* bitmap = nullptr;
    // Borrowed from the window's surface or the bitmap, never freed here. It holds only as long as
    // that storage is neither reallocated nor freed.
    COLORREF* pixels = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    // Set by SetPixel and cleared on presenting; ReleaseDC reads it to learn whether pixels are
    // still waiting to be shown.
    bool wroteToWindow = false;
};

namespace {

// The handles that are alive. Memory contexts and bitmaps may be made and
// freed on many threads at once (the library draws frames on any thread), so
// each set takes a lock; the pixels behind a handle are its owner's alone.
template <typename Item>
class HandleSet {
public:
    void insert(Item* item)
    {
        const std::lock_guard<std::mutex> hold(lock);
        items.insert(item);
    }
    void erase(Item* item)
    {
        const std::lock_guard<std::mutex> hold(lock);
        items.erase(item);
    }
    // Gives 0 or 1 and serves as the test for a live handle. The pointer is looked up by value and
    // not followed, so a handle already freed can be asked about.
    std::size_t count(Item* item) const
    {
        const std::lock_guard<std::mutex> hold(lock);
        return items.count(item);
    }
    std::size_t size() const
    {
        const std::lock_guard<std::mutex> hold(lock);
        return items.size();
    }

private:
    // Mutable, so that the const count and size can take the lock as well.
    mutable std::mutex lock;
    std::unordered_set<Item*> items;
};

struct GdiRegistry {
    HandleSet<PlatformDeviceContext> contexts;
    HandleSet<PlatformGdiObject> objects;
};

GdiRegistry& registry()
{
    static GdiRegistry instance;
    return instance;
}

// What a new memory context holds before a bitmap is selected: one pixel, as
// Win32's stock bitmap.
PlatformGdiObject* stockBitmap()
{
    // Shared by the memory contexts and kept out of the registry: asObject knows it by its
    // address, and liveGdiObjectCount does not include it.
    static PlatformGdiObject stock = [] {
        PlatformGdiObject object;
        object.width = 1;
        object.height = 1;
        object.pixels.assign(1, 0);
        object.stock = true;
        return object;
    }();
    return &stock;
}

bool isContext(HDC dc)
{
    return dc != nullptr && registry().contexts.count(dc) != 0;
}

// Turns a handle into an object only if it is the stock bitmap or registered; anything else, null
// included, gives null before a field is read.
PlatformGdiObject* asObject(HGDIOBJ handle)
{
    auto* object = static_cast<PlatformGdiObject*>(handle);
    if (object == stockBitmap()) {
        return object;
    }
    return registry().objects.count(object) != 0 ? object : nullptr;
}

// Copies the pointer and sizes rather than looking them up at each pixel. This works because a
// bitmap's pixels are allocated once, at creation, and must be repeated whenever another bitmap is
// selected.
void viewBitmap(PlatformDeviceContext* dc, PlatformGdiObject* bitmap)
{
    dc->bitmap = bitmap;
    dc->pixels = bitmap->pixels.data();
    dc->width = static_cast<std::size_t>(bitmap->width);
    dc->height = static_cast<std::size_t>(bitmap->height);
}

// Clips a rectangle to a surface; false when nothing is left.
bool clip(RECT& r, std::size_t width, std::size_t height)
{
    // Right and bottom are exclusive. On a surface 100 wide, -5 to 20 becomes 0 to 20, while 120
    // to 130 becomes 120 to 100 and is rejected as empty.
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, static_cast<LONG>(width));
    r.bottom = std::min<LONG>(r.bottom, static_cast<LONG>(height));
    return r.left < r.right && r.top < r.bottom;
}

// 0 <= v < size, in one comparison.
bool within(int v, std::size_t size)
{
    // A negative number turns into a huge unsigned one, -1 into 4294967295, which exceeds any size
    // an int can hold and so fails the same test.
    return static_cast<std::size_t>(static_cast<unsigned>(v)) < size;
}

void presentIfWindow(PlatformDeviceContext* dc)
{
    if (dc->window != nullptr) {
        // Cleared because this call shows the marked pixels too; otherwise ReleaseDC would present
        // them a second time.
        dc->wroteToWindow = false;
        platform::core::backend().windowPresented(dc->window);
    }
}

} // namespace

std::size_t platform::liveDeviceContextCount()
{
    return registry().contexts.size();
}

std::size_t platform::liveGdiObjectCount()
{
    return registry().objects.size();
}

platform::Image platform::presentedImage(HWND window)
{
    Image image;
    if (!core::isWindow(window)) {
        return image;
    }
    image.width = window->clientWidth;
    image.height = window->clientHeight;
    image.pixels = window->surface;
    return image;
}

HDC WINAPI GetDC(HWND window)
{
    if (!platform::core::isWindow(window)) {
        return nullptr;
    }
    // Each call makes a new context, which lives until ReleaseDC is called with the same window.
    auto* dc = new PlatformDeviceContext;
    dc->window = window;
    dc->pixels = window->surface.data();
    dc->width = static_cast<std::size_t>(window->clientWidth);
    dc->height = static_cast<std::size_t>(window->clientHeight);
    registry().contexts.insert(dc);
    return dc;
}

int WINAPI ReleaseDC(HWND window, HDC dc)
{
    if (!isContext(dc) || dc->window == nullptr || dc->window != window) {
        return 0;
    }
    // SetPixel only marks the context, so its pixels are presented here in one go. If the window
    // has been destroyed meanwhile, nothing is presented, but the context is still freed.
    if (dc->wroteToWindow && platform::core::isWindow(window)) {
        presentIfWindow(dc);
    }
    registry().contexts.erase(dc);
    delete dc;
    return 1;
}

HDC WINAPI CreateCompatibleDC(HDC dc)
{
    // The given context is only checked for being alive; the new one does not depend on it.
    if (dc != nullptr && !isContext(dc)) {
        return nullptr;
    }
    auto* memory = new PlatformDeviceContext;
    viewBitmap(memory, stockBitmap());
    registry().contexts.insert(memory);
    return memory;
}

BOOL WINAPI DeleteDC(HDC dc)
{
    // A window's context is refused here, since ReleaseDC is the call that presents its pixels and
    // frees it.
    if (!isContext(dc) || dc->window != nullptr) {
        return FALSE;
    }
    // The bitmap outlives the context. Clearing its owner lets it be selected elsewhere or
    // deleted.
    if (dc->bitmap != nullptr && !dc->bitmap->stock) {
        dc->bitmap->selectedInto = nullptr;
    }
    registry().contexts.erase(dc);
    delete dc;
    return TRUE;
}

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD)
{
    // Cleared before any test, so that every failure below leaves the caller with null.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (dc != nullptr && !isContext(dc)) {
        return nullptr;
    }
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        platform::core::reportUnsupported("CreateDIBSection other than DIB_RGB_COLORS in memory");
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biPlanes != 1) {
        platform::core::reportUnsupported("DIB sections other than 32-bit BI_RGB");
        return nullptr;
    }
    // Computed in 64 bits, so that neither the absolute value of the lowest 32-bit height nor the
    // product can overflow. The limit is 2^28 pixels: 16384 by 16384 just passes.
    const long long width = header.biWidth;
    const long long height = std::llabs(static_cast<long long>(header.biHeight));
    if (width <= 0 || height <= 0 || width * height > (1LL << 28)) {
        return nullptr;
    }
    auto* bitmap = new PlatformGdiObject;
    bitmap->kind = PlatformGdiObject::Kind::Bitmap;
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    // A new DIB section is black, as Win32 zeroes it.
    bitmap->pixels.assign(static_cast<std::size_t>(width * height), 0);
    registry().objects.insert(bitmap);
    // The caller gets a pointer into the bitmap's own pixels, valid until DeleteObject. A positive
    // height means bottom-up rows in Win32; here it is reported, and the rows still run from the
    // top.
    if (bits != nullptr) {
        if (header.biHeight > 0) {
            platform::core::reportUnsupported("bottom-up access to DIB bits (rows are top-down)");
        }
        *bits = bitmap->pixels.data();
    }
    return bitmap;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle)
{
    PlatformGdiObject* object = asObject(handle);
    if (!isContext(dc) || object == nullptr) {
        return nullptr;
    }
    if (object->kind != PlatformGdiObject::Kind::Bitmap || dc->window != nullptr) {
        platform::core::reportUnsupported("selecting anything but a bitmap into a memory context");
        return nullptr;
    }
    // A bitmap is held by one context at a time; selecting it again into the context that already
    // holds it is allowed.
    if (object->selectedInto != nullptr && object->selectedInto != dc) {
        return nullptr;
    }
    // The old bitmap is let go before the new one is marked. In the other order, selecting the
    // same bitmap again would leave it unmarked, and DeleteObject would free it while in use. The
    // old one is returned so that the caller can put it back.
    PlatformGdiObject* previous = dc->bitmap;
    if (previous != nullptr && !previous->stock) {
        previous->selectedInto = nullptr;
    }
    if (!object->stock) {
        object->selectedInto = dc;
    }
    viewBitmap(dc, object);
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    PlatformGdiObject* object = asObject(handle);
    if (object == nullptr) {
        return FALSE;
    }
    // A stock object is never freed; a bitmap still selected cannot be.
    if (object->stock) {
        return TRUE;
    }
    // Freeing it would leave the context with a pointer to freed pixels. Selecting another bitmap
    // or deleting the context releases it first.
    if (object->selectedInto != nullptr) {
        return FALSE;
    }
    registry().objects.erase(object);
    delete object;
    return TRUE;
}

// The view is read before any test so that, inlined into a drawing loop, the
// reads are made once for the whole loop. Only a window's context acts on the
// mark; setting it on every context spares the loops a test per pixel.
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    // Only null is tested, without the registry and its lock, so the caller must pass a live
    // context.
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    COLORREF* const pixels = dc->pixels;
    const std::size_t width = dc->width;
    const std::size_t height = dc->height;
    if (!within(x, width) || !within(y, height)) {
        return CLR_INVALID;
    }
    // Rows follow one another from the top: on a surface 100 wide, x = 5 and y = 2 is element 205.
    pixels[static_cast<unsigned>(y) * width + static_cast<unsigned>(x)] = colour;
    dc->wroteToWindow = true;
    return colour;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y)
{
    // The registry is asked first, because the sizes may be read only from a live context.
    if (!isContext(dc) || !within(x, dc->width) || !within(y, dc->height)) {
        return CLR_INVALID;
    }
    return dc->pixels[static_cast<std::size_t>(y) * dc->width + static_cast<std::size_t>(x)];
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour)
{
    auto* brush = new PlatformGdiObject;
    brush->kind = PlatformGdiObject::Kind::Brush;
    brush->colour = colour;
    registry().objects.insert(brush);
    return brush;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    PlatformGdiObject* object = asObject(brush);
    if (!isContext(dc) || rect == nullptr || object == nullptr
        || object->kind != PlatformGdiObject::Kind::Brush) {
        return 0;
    }
    // A copy, because clip changes its argument and the caller's rectangle is const.
    RECT area = *rect;
    // A rectangle wholly outside the surface draws and presents nothing, yet the call still
    // returns 1.
    if (clip(area, dc->width, dc->height)) {
        for (LONG y = area.top; y < area.bottom; ++y) {
            COLORREF* row = dc->pixels + static_cast<std::size_t>(y) * dc->width;
            std::fill(row + area.left, row + area.right, object->colour);
        }
        presentIfWindow(dc);
    }
    return 1;
}

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rasterOperation)
{
    if (!isContext(destination) || !isContext(source)) {
        return FALSE;
    }
    if (rasterOperation != SRCCOPY) {
        platform::core::reportUnsupported("raster operations other than SRCCOPY");
        return FALSE;
    }
    // Clip the transfer to both surfaces, keeping source and destination aligned.
    RECT target{x, y, x + width, y + height};
    // The source's bounds moved into destination coordinates. With x = 10, sourceX = 4 and a
    // source 20 wide they run from 6 to 26, so a transfer 30 wide is cut from 10 to 40 down to 10
    // to 26 and reads source columns 4 to 19.
    RECT reachable{x - sourceX, y - sourceY, x - sourceX + static_cast<LONG>(source->width),
                   y - sourceY + static_cast<LONG>(source->height)};
    target.left = std::max(target.left, reachable.left);
    target.top = std::max(target.top, reachable.top);
    target.right = std::min(target.right, reachable.right);
    target.bottom = std::min(target.bottom, reachable.bottom);
    if (clip(target, destination->width, destination->height)) {
        const int rowLength = static_cast<int>(target.right - target.left);
        for (LONG row = target.top; row < target.bottom; ++row) {
            // Undoes that shift from the clipped edges, so pixels cut off at the left or top are
            // skipped in the source too: with x = -3 and sourceX = 0, column 0 of the destination
            // takes source column 3.
            const COLORREF* from = source->pixels
                + static_cast<std::size_t>(row - y + sourceY) * source->width
                + static_cast<std::size_t>(target.left - x + sourceX);
            COLORREF* to = destination->pixels
                + static_cast<std::size_t>(row) * destination->width
                + static_cast<std::size_t>(target.left);
            std::copy(from, from + rowLength, to);
        }
    }
    // Runs even when clipping left nothing to copy; for a memory context it does nothing.
    presentIfWindow(destination);
    return TRUE;
}
