// Looks at a running Tamrel window on an X display: are its controls drawn,
// does the picture show the frame, where do the drawing area and a marker
// stand, how soon does the cursor marker follow the pointer? Exits 0 when the
// check holds, 1 (with the reason) when it does not, 2 on bad arguments.
// "until SECONDS CHECK ..." makes a check again each time the window changes,
// until it holds: a test waits for the frame an input causes, not for a time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/program_world.h"
#include "app/shell_layout.h"
#include "platform/core/window.h"
#include "platform/inspection.h"
#include "platform/resources.h"
#include "render/canvas.h"
#include "render/palette.h"
#include "tests/e2e/window_changes.h"
#include "world/world_rules.h"

namespace {

// The drawing area's client size in the Linux layout; its top-left pixel lies
// where the program's mouse mapping takes it (app/shell_layout.h).
constexpr int HALF_WIDTH = (PICTURE_FRAME_WIDTH - 2) / 2;
constexpr int HALF_HEIGHT = (PICTURE_FRAME_HEIGHT - 2) / 2;
constexpr int PICTURE_LEFT = PICTURE_CLIENT_LEFT;
constexpr int PICTURE_TOP = PICTURE_CLIENT_TOP;

// A frame draws the background and the axes first, then the markers, then the
// graph and the route over them. Links and dots can hide all but a few pixels
// of a marker, most where many sight links leave the start; what shows on its
// outline, though, is never what was drawn before it.
bool drawnBeforeTheMarkers(COLORREF pixel)
{
    return pixel == BACKGROUND_COLOUR || pixel == AXIS_COLOUR;
}

using Screenshot = PixelImage;

// The pixels of a rectangle of the window, as COLORREFs.
bool grabRegion(Display* display, Window window, int left, int top, int width, int height, Screenshot& shot)
{
    XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long rgb = XGetPixel(image, x, y);
            shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
                RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        }
    }
    XDestroyImage(image);
    return true;
}

bool grab(Display* display, Window window, Screenshot& shot)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    return grabRegion(display, window, 0, 0, attributes.width, attributes.height, shot);
}

// The screenshot positions of a circle outline around a world point, as the
// program's own canvas draws it.
std::set<std::pair<int, int>> markerOutline(int worldX, int worldY, int radius)
{
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 2 * HALF_WIDTH, 2 * HALF_HEIGHT + 1,
                                  nullptr, nullptr, nullptr, nullptr);
    std::set<std::pair<int, int>> outline;
    {
        Canvas canvas(window);
        canvas.clear(BACKGROUND_COLOUR);
        canvas.drawCircle(worldX, worldY, radius, 0);
        canvas.present();
        const platform::Image image = platform::presentedImage(window);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.at(x, y) == 0) {
                    outline.insert({x + PICTURE_LEFT, y + PICTURE_TOP});
                }
            }
        }
    }
    DestroyWindow(window);
    return outline;
}

bool checkMarker(const Screenshot& shot, COLORREF colour, int worldX, int worldY, const char* what)
{
    const auto outline = markerOutline(worldX, worldY, 10);
    std::size_t shown = 0;
    for (int y = PICTURE_TOP; y < PICTURE_TOP + 2 * HALF_HEIGHT + 1; ++y) {
        for (int x = PICTURE_LEFT; x < PICTURE_LEFT + 2 * HALF_WIDTH; ++x) {
            if (shot.at(x, y) == colour) {
                if (outline.count({x, y}) == 0) {
                    std::fprintf(stderr, "%s: a pixel of its colour at (%d, %d) is off its outline\n", what, x, y);
                    return false;
                }
                ++shown;
            }
        }
    }
    if (shown == 0) {
        std::fprintf(stderr, "%s: no pixel of its colour shows\n", what);
        return false;
    }
    for (const auto& [x, y] : outline) {
        if (drawnBeforeTheMarkers(shot.at(x, y))) {
            std::fprintf(stderr, "%s: its outline shows the background at (%d, %d), so it is not at world (%d, %d)\n",
                         what, x, y, worldX, worldY);
            return false;
        }
    }
    return true;
}

// Around the start and the goal as the program begins, so many links meet
// that they can hide the cursor marker whole.
bool nearStartOrGoal(int worldX, int worldY)
{
    constexpr double CROWDED = 40;
    const auto near = [=](const Vector& p) {
        return std::abs(worldX - p.getX()) < CROWDED && std::abs(worldY - p.getY()) < CROWDED;
    };
    return near(initialStart()) || near(initialGoal());
}

// Moves the pointer to `count` places on the picture in turn, each well away
// from the last, and waits after each until the cursor marker (circles of
// radius 2 and 5 in the cursor's colour) shows under it; prints the median, 90th
// percentile and largest wait in milliseconds. A move not answered within a
// second fails the check.
bool measureLatency(Display* display, Window window, int count)
{
    constexpr int RADIUS = 5;
    constexpr int INNER_RADIUS = 2;
    constexpr int AREA = 2 * RADIUS + 1;
    std::srand(7);
    std::vector<double> waits;
    int lastX = 0;
    int lastY = 0;
    for (int k = 0; k < count; ++k) {
        int worldX = 0;
        int worldY = 0;
        do {
            worldX = std::rand() % (2 * HALF_WIDTH - 40) - HALF_WIDTH + 20;
            worldY = std::rand() % (2 * HALF_HEIGHT - 40) - HALF_HEIGHT + 20;
        } while (std::abs(worldX - lastX) + std::abs(worldY - lastY) < 4 * AREA
                 || nearStartOrGoal(worldX, worldY));
        lastX = worldX;
        lastY = worldY;
        // Where the program's mouse mapping puts the world point.
        const int pointerX = worldX + HALF_WIDTH + PICTURE_LEFT;
        const int pointerY = HALF_HEIGHT - worldY + PICTURE_TOP;
        auto outline = markerOutline(worldX, worldY, RADIUS);
        outline.merge(markerOutline(worldX, worldY, INNER_RADIUS));
        const auto sent = std::chrono::steady_clock::now();
        XWarpPointer(display, None, window, 0, 0, 0, 0, pointerX, pointerY);
        XFlush(display);
        bool shown = false;
        double waited = 0;
        while (!shown && waited < 1000.0) {
            Screenshot area;
            if (!grabRegion(display, window, pointerX - RADIUS, pointerY - RADIUS, AREA, AREA, area)) {
                return false;
            }
            // The last marker stands far off, so any pixel of its colour
            // here is the new one; the links drawn after it can cover all
            // but a few of its pixels.
            for (const auto& [x, y] : outline) {
                shown = shown || area.at(x - (pointerX - RADIUS), y - (pointerY - RADIUS)) == CURSOR_COLOUR;
            }
            waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        }
        if (!shown) {
            std::fprintf(stderr, "the marker did not follow the pointer to world (%d, %d)\n", worldX, worldY);
            return false;
        }
        waits.push_back(waited);
    }
    std::sort(waits.begin(), waits.end());
    const auto at = [&waits](double share) { return waits[static_cast<std::size_t>(share * (waits.size() - 1))]; };
    std::printf("moves %d median %.2f ms p90 %.2f ms max %.2f ms\n", count, at(0.5), at(0.9), waits.back());
    return true;
}

// Every control of the template has something drawn inside its rectangle:
// button and edit frames, label text, the picture.
bool checkControls(const Screenshot& shot)
{
    platform::registerApplicationResources();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), nullptr, nullptr, 0);
    bool ok = dialog != nullptr && shot.width == dialog->clientWidth && shot.height == dialog->clientHeight;
    if (!ok) {
        std::fprintf(stderr, "the window is %dx%d, not the dialog's size\n", shot.width, shot.height);
    }
    std::size_t drawn = 0;
    for (const PlatformWindow* control : ok ? dialog->children : std::vector<PlatformWindow*>{}) {
        const RECT& f = control->frame;
        int marked = 0;
        for (LONG y = f.top; y < f.bottom && y < shot.height; ++y) {
            for (LONG x = f.left; x < f.right && x < shot.width; ++x) {
                marked += shot.at(static_cast<int>(x), static_cast<int>(y)) != platform::core::DIALOG_BACKGROUND ? 1 : 0;
            }
        }
        if (marked == 0) {
            std::fprintf(stderr, "control %d \"%s\" shows nothing at (%ld, %ld)\n", control->id,
                         control->text.c_str(), static_cast<long>(f.left), static_cast<long>(f.top));
            ok = false;
        } else {
            ++drawn;
        }
    }
    if (ok && drawn != 14) {
        std::fprintf(stderr, "%zu controls drawn, expected 14\n", drawn);
        ok = false;
    }
    platform::resetWindowing();
    return ok;
}

// The offsets from the centre of the pixels of circle outlines of the given
// radii, as the program's own canvas draws them.
std::set<std::pair<int, int>> outlineOffsets(const std::vector<int>& radii)
{
    std::set<std::pair<int, int>> offsets;
    for (const int radius : radii) {
        for (const auto& [x, y] : markerOutline(0, 0, radius)) {
            offsets.insert({x - (PICTURE_LEFT + HALF_WIDTH), y - (PICTURE_TOP + HALF_HEIGHT)});
        }
    }
    return offsets;
}

// The centre of the marker of that colour: the one point around which every
// pixel of the colour lies on the outlines of the given radii and no pixel of
// the outlines shows what was drawn before the markers (links drawn later
// cover the rest). Prints the count of its pixels and the centre, or "0 0 0"
// when no point or more than one fits.
void printMarker(const Screenshot& shot, COLORREF colour, const std::vector<int>& radii)
{
    const auto offsets = outlineOffsets(radii);
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y) == colour) {
                pixels.push_back({x, y});
            }
        }
    }
    const int reach = *std::max_element(radii.begin(), radii.end());
    std::vector<std::pair<int, int>> centres;
    const auto covered = [&](int cx, int cy) {
        return std::none_of(offsets.begin(), offsets.end(), [&](const auto& offset) {
            const int x = cx + offset.first;
            const int y = cy + offset.second;
            return x >= 0 && y >= 0 && x < shot.width && y < shot.height && drawnBeforeTheMarkers(shot.at(x, y));
        });
    };
    if (!pixels.empty()) {
        const auto [minX, maxX] = std::minmax_element(pixels.begin(), pixels.end());
        int minY = shot.height;
        int maxY = 0;
        for (const auto& pixel : pixels) {
            minY = std::min(minY, pixel.second);
            maxY = std::max(maxY, pixel.second);
        }
        for (int cy = maxY - reach; cy <= minY + reach; ++cy) {
            for (int cx = maxX->first - reach; cx <= minX->first + reach; ++cx) {
                const bool fits = std::all_of(pixels.begin(), pixels.end(), [&](const auto& pixel) {
                    return offsets.count({pixel.first - cx, pixel.second - cy}) != 0;
                });
                if (fits && covered(cx, cy)) {
                    centres.push_back({cx, cy});
                }
            }
        }
    }
    if (centres.size() == 1) {
        std::printf("%zu %d %d\n", pixels.size(), centres[0].first, centres[0].second);
    } else {
        std::fprintf(stderr, "%zu pixels of colour 0x%06lX, %zu centres fit them\n", pixels.size(),
                     static_cast<unsigned long>(colour), centres.size());
        std::printf("0 0 0\n");
    }
}

// The drawing area as the picture control has it: its client rectangle.
// The control's border (WS_BORDER, one pixel, outside the client area) and
// the frame it draws over the picture's outermost pixels are both dark, so
// the client area starts one pixel inside the outer edge of the dark ring
// around the white picture. The axes cross at the centre of that rectangle,
// where the canvas puts the world's origin: a check of the measurement.
// Prints "left top width height", or "none".
void printCanvas(const Screenshot& shot)
{
    constexpr int WIDER_THAN_A_CONTROL = 400;
    const auto white = [&shot](int x, int y) { return shot.at(x, y) == BACKGROUND_COLOUR; };
    const auto dark = [&shot](int x, int y) {
        const COLORREF c = shot.at(x, y);
        return (c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80;
    };
    for (int y = 1; y < shot.height; ++y) {
        int run = 0;
        for (int x = 1; x < shot.width; ++x) {
            run = white(x, y) ? run + 1 : 0;
            if (run < WIDER_THAN_A_CONTROL) {
                continue;
            }
            const int whiteLeft = x - run + 1;
            const int whiteTop = y;
            int whiteWidth = 0;
            while (whiteLeft + whiteWidth < shot.width && white(whiteLeft + whiteWidth, whiteTop)) {
                ++whiteWidth;
            }
            int whiteHeight = 0;
            while (whiteTop + whiteHeight < shot.height && white(whiteLeft, whiteTop + whiteHeight)) {
                ++whiteHeight;
            }
            int ringLeft = whiteLeft;
            while (ringLeft > 0 && dark(ringLeft - 1, whiteTop + 1)) {
                --ringLeft;
            }
            int ringTop = whiteTop;
            while (ringTop > 0 && dark(whiteLeft + 1, ringTop - 1)) {
                --ringTop;
            }
            const int frameX = whiteLeft - (ringLeft + 1);
            const int frameY = whiteTop - (ringTop + 1);
            const int left = ringLeft + 1;
            const int top = ringTop + 1;
            const int width = whiteWidth + 2 * frameX;
            const int height = whiteHeight + 2 * frameY;
            // The axes: the row and the column with the most of their dots.
            std::vector<int> dotsInRow(static_cast<std::size_t>(height), 0);
            std::vector<int> dotsInColumn(static_cast<std::size_t>(width), 0);
            for (int row = top; row < top + height && row < shot.height; ++row) {
                for (int column = left; column < left + width && column < shot.width; ++column) {
                    if (shot.at(column, row) == AXIS_COLOUR) {
                        ++dotsInRow[static_cast<std::size_t>(row - top)];
                        ++dotsInColumn[static_cast<std::size_t>(column - left)];
                    }
                }
            }
            const int axisRow =
                top + static_cast<int>(std::max_element(dotsInRow.begin(), dotsInRow.end()) - dotsInRow.begin());
            const int axisColumn = left
                + static_cast<int>(std::max_element(dotsInColumn.begin(), dotsInColumn.end()) - dotsInColumn.begin());
            if (frameX < 0 || frameY < 0 || axisColumn != left + width / 2 || axisRow != top + height / 2) {
                std::fprintf(stderr,
                             "the axes cross at (%d, %d), not at the centre of the drawing area %dx%d at (%d, %d)\n",
                             axisColumn, axisRow, width, height, left, top);
                std::printf("none\n");
                return;
            }
            std::printf("%d %d %d %d\n", left, top, width, height);
            return;
        }
    }
    std::printf("none\n");
}

// The window's class (WM_CLASS) is the program's, and it carries an icon
// (_NET_WM_ICON: width, height, then the pixels) of the program's own.
bool checkIdentity(Display* display, Window window, const char* windowClass)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        std::fputs("window_probe: the window has no class\n", stderr);
        return false;
    }
    const bool classMatches = std::string(hint.res_name) == windowClass;
    std::fprintf(stderr, "window_probe: class \"%s\", \"%s\"\n", hint.res_name, hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom iconProperty = XInternAtom(display, "_NET_WM_ICON", False);
    const bool read = XGetWindowProperty(display, window, iconProperty, 0, 2, False, AnyPropertyType, &type, &format,
                                         &count, &left, &data)
            == Success
        && data != nullptr && count == 2;
    const long* size = reinterpret_cast<const long*>(data);
    const bool hasIcon = read && size[0] == 64 && size[1] == 64
        && left == 64 * 64 * 4; // the server counts 32-bit items in bytes
    std::fprintf(stderr, "window_probe: icon %s\n", read ? (std::to_string(size[0]) + " x " + std::to_string(size[1])).c_str() : "none");
    if (data != nullptr) {
        XFree(data);
    }
    return classMatches && hasIcon;
}

constexpr const char* USAGE =
    "usage: window_probe controls|frame|canvas|start|latency|marker|identity|client-point WINDOW"
    " [X Y | MOVES | COLOUR RADIUS... | CLASS]\n"
    "       window_probe until SECONDS controls|frame|start WINDOW [X Y]\n";

// The checks of what the window shows, which `until` can wait for. `known`
// is false for a name that is none of them or the wrong count of arguments.
bool windowShows(const std::string& check, const Screenshot& shot, int count, char** arguments, bool& known)
{
    known = true;
    if (check == "controls" && count == 0) {
        return checkControls(shot);
    }
    if (check == "frame" && count == 0) {
        return checkMarker(shot, START_COLOUR, -200, 0, "start marker")
            && checkMarker(shot, GOAL_COLOUR, 200, 0, "goal marker");
    }
    if (check == "start" && count == 2) {
        return checkMarker(shot, START_COLOUR, std::atoi(arguments[0]), std::atoi(arguments[1]), "start marker");
    }
    known = false;
    return false;
}

// A window not yet shown cannot be read; that is no reason to stop waiting.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Makes the check at once and again after each change of the window, with
// its messages held back, until it holds; past the limit, once more with
// its messages. The limit only turns a hang into a failure.
int waitUntilShown(Display* display, Window window, int seconds, const std::string& check, int count,
                   char** arguments)
{
    XSetErrorHandler(ignoreError);
    WindowChanges changes(display, window);
    if (!changes.reportsDrawing()) {
        std::fputs("window_probe: the X server does not report drawing (no DAMAGE extension)\n", stderr);
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const int messages = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    bool known = true;
    bool shown = false;
    do {
        Screenshot shot;
        dup2(nowhere, STDERR_FILENO);
        shown = grab(display, window, shot) && windowShows(check, shot, count, arguments, known);
        dup2(messages, STDERR_FILENO);
    } while (!shown && known && changes.waitUntil(deadline));
    close(nowhere);
    close(messages);
    if (!known) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (shown) {
        return 0;
    }
    Screenshot shot;
    if (grab(display, window, shot) && windowShows(check, shot, count, arguments, known)) {
        return 0;
    }
    std::fprintf(stderr, "window_probe: after %d s the window still does not show what \"%s\" checks\n", seconds,
                 check.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "until" && argc < 5) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const Window window = std::strtoul(argv[command == "until" ? 4 : 2], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("window_probe: cannot open the display\n", stderr);
        return 2;
    }
    if (command == "until") {
        const int code = waitUntilShown(display, window, std::atoi(argv[2]), argv[3], argc - 5, argv + 5);
        XCloseDisplay(display);
        return code;
    }
    Screenshot shot;
    if (!grab(display, window, shot)) {
        std::fprintf(stderr, "window_probe: cannot read window %s\n", argv[2]);
        return 1;
    }
    bool known = false;
    bool ok = windowShows(command, shot, argc - 3, argv + 3, known);
    if (known) {
        // A check that `until` can wait for, made once.
    } else if (command == "canvas") {
        printCanvas(shot);
        ok = true;
    } else if (command == "marker" && argc >= 5) {
        std::vector<int> radii;
        for (int k = 4; k < argc; ++k) {
            radii.push_back(std::atoi(argv[k]));
        }
        printMarker(shot, static_cast<COLORREF>(std::strtoul(argv[3], nullptr, 0)), radii);
        ok = true;
    } else if (command == "latency" && argc == 4) {
        ok = measureLatency(display, window, std::atoi(argv[3]));
    } else if (command == "client-point" && argc == 5) {
        std::printf("%d %d\n", clientXOfWorld(std::atoi(argv[3])), clientYOfWorld(std::atoi(argv[4])));
        ok = true;
    } else if (command == "identity" && argc == 4) {
        ok = checkIdentity(display, window, argv[3]);
    } else {
        std::fputs(USAGE, stderr);
        return 2;
    }
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
