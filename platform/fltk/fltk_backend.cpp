// Real windows for the core's dialogs: FLTK widgets for the controls, toolkit
// events turned into the core's input, presented images drawn straight into
// the window.
#include "platform/fltk/fltk_backend.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

// The icon's PNG is read with stb's reader, its functions private to this
// file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/backend.h"

namespace platform {
namespace {

// A sans face at this size stands for "MS Shell Dlg" at 8 points.
constexpr int FONT_SIZE = 11;
constexpr unsigned char BACKGROUND_GREY = 240;
// How long the loop sleeps in the toolkit before it looks at the queue again.
constexpr double WAIT_SECONDS = 0.5;

FltkBackend* active = nullptr;

std::uint32_t millisecondsNow()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// The drawing area: a black one-pixel frame around the last presented image.
class PictureWidget : public Fl_Widget {
public:
    PictureWidget(HWND control, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), control(control) {}

    void draw() override
    {
        fl_rect(x(), y(), w(), h(), FL_BLACK);
        drawImage();
        injectPaint(viewOf(control).parent);
    }

    // A COLORREF in memory reads as bytes R, G, B, 0: FLTK's four-byte image.
    void drawImage()
    {
        const WindowView view = viewOf(control);
        if (view.clientWidth > 0 && view.clientHeight > 0 && view.pixels != nullptr) {
            fl_draw_image(reinterpret_cast<const uchar*>(view.pixels->data()), x() + view.borderWidth,
                          y() + view.borderWidth, view.clientWidth, view.clientHeight, 4, view.clientWidth * 4);
        }
    }

private:
    HWND control;
};

// The program's class and icon, as the desktop knows its windows by them; an
// icon that cannot be read is left out.
void giveIdentity(Fl_Window& window)
{
    const ProgramIdentity& identity = programIdentity();
    if (!identity.windowClass.empty()) {
        window.xclass(identity.windowClass.c_str());
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = identity.iconPng == nullptr
        ? nullptr
        : stbi_load_from_memory(identity.iconPng, static_cast<int>(identity.iconSize), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return;
    }
    // The window keeps a copy of its icon.
    const Fl_RGB_Image icon(pixels, width, height, 4);
    window.icon(&icon);
    stbi_image_free(pixels);
}

// The dialog's window: never hidden by the toolkit; closing it asks the dialog.
class DialogWindow : public Fl_Window {
public:
    DialogWindow(HWND dialog, int w, int h) : Fl_Window(w, h), dialog(dialog)
    {
        callback([](Fl_Widget*, void* data) {
            PostMessageA(static_cast<HWND>(data), WM_CLOSE, 0, 0);
        }, dialog);
    }

    HWND dialog;
};

Fl_Align labelAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return FL_ALIGN_CENTER | FL_ALIGN_INSIDE;
    case TextAlignment::Right:
        return FL_ALIGN_RIGHT | FL_ALIGN_INSIDE;
    case TextAlignment::Left:
        break;
    }
    return FL_ALIGN_LEFT | FL_ALIGN_INSIDE;
}

// The toolkit's sans face runs wider than the dialog font it stands for: a
// label that would not fit its rectangle is set a little smaller.
int fittingFontSize(const std::string& text, int width)
{
    constexpr int SMALLEST = 8;
    int size = FONT_SIZE;
    for (; size > SMALLEST; --size) {
        fl_font(FL_HELVETICA, size);
        if (fl_width(text.c_str()) <= width) {
            break;
        }
    }
    return size;
}

UINT virtualKeyOf(int flKey)
{
    switch (flKey) {
    case FL_Tab:
        return VK_TAB;
    case FL_Escape:
        return VK_ESCAPE;
    case FL_Enter:
    case FL_KP_Enter:
        return VK_RETURN;
    case ' ':
        return VK_SPACE;
    default:
        return static_cast<UINT>(flKey) & 0xFFFF;
    }
}

} // namespace

class FltkBackend : public Backend {
public:
    FltkBackend() = default;
    FltkBackend(const FltkBackend&) = delete;
    FltkBackend& operator=(const FltkBackend&) = delete;

    // The toolkit's windows go with the backend; the core's windows stay.
    ~FltkBackend() override
    {
        for (HWND dialog : dialogs) {
            delete widgets[dialog];
        }
    }

    void dialogCreated(HWND dialog) override
    {
        const WindowView view = viewOf(dialog);
        auto* window = new DialogWindow(dialog, view.clientWidth, view.clientHeight);
        window->copy_label(view.text.c_str());
        giveIdentity(*window);
        window->size_range(view.clientWidth, view.clientHeight, view.clientWidth, view.clientHeight);
        for (HWND control : view.children) {
            const WindowView controlView = viewOf(control);
            Fl_Widget* widget = makeWidget(control, controlView);
            if (!controlView.visible) {
                widget->hide();
            }
            widgets[control] = widget;
            controls[widget] = control;
            kinds[control] = controlView.kind;
        }
        window->end();
        widgets[dialog] = window;
        controls[window] = dialog;
        dialogs.insert(dialog);
    }

    void windowShown(HWND window) override
    {
        const auto found = widgets.find(window);
        if (found != widgets.end()) {
            found->second->show();
        }
    }

    void windowPresented(HWND window) override
    {
        const auto found = widgets.find(window);
        if (found == widgets.end()) {
            return;
        }
        auto* picture = dynamic_cast<PictureWidget*>(found->second);
        Fl_Window* top = found->second->window();
        // Before the window is shown there is nothing to draw on; the expose
        // that follows showing it draws the kept image.
        if (picture == nullptr || top == nullptr || !top->shown() || !top->visible()) {
            return;
        }
        top->make_current();
        picture->drawImage();
        XFlush(fl_display);
    }

    void focusChanged(HWND window) override
    {
        const auto found = widgets.find(window);
        if (found != widgets.end() && Fl::focus() != found->second) {
            found->second->take_focus();
        }
    }

    void windowDestroyed(HWND window) override
    {
        const auto found = widgets.find(window);
        if (found == widgets.end()) {
            return;
        }
        Fl_Widget* widget = found->second;
        controls.erase(widget);
        widgets.erase(found);
        kinds.erase(window);
        if (dialogs.erase(window) != 0) {
            widget->hide();
            Fl::delete_widget(widget);
        }
    }

    // The toolkit flushes before it blocks, and with no window shown its plain
    // wait returns at once; so wait with a timeout and look at the queue again.
    bool waitForInput() override
    {
        Fl::flush();
        if (messagesWaiting()) {
            return true;
        }
        Fl::wait(WAIT_SECONDS);
        return true;
    }

    int dispatch(int event, Fl_Window* window)
    {
        const auto found = controls.find(window);
        if (found == controls.end()) {
            return Fl::handle_(event, window);
        }
        HWND dialog = found->second;
        const int x = Fl::event_x();
        const int y = Fl::event_y();
        switch (event) {
        case FL_ENTER:
        case FL_MOVE:
        case FL_DRAG:
            injectMouseMove(dialog, x, y);
            return Fl::handle_(event, window);
        case FL_PUSH:
        case FL_RELEASE:
            return mouseButton(dialog, event, window, x, y);
        case FL_MOUSEWHEEL:
            if (Fl::event_dy() != 0) {
                injectMouseWheel(dialog, x, y, -Fl::event_dy() * WHEEL_DELTA);
            }
            return 1;
        case FL_KEYBOARD:
        case FL_KEYUP:
            return key(dialog, event, window);
        case FL_SHORTCUT:
            // Escape is the dialog's, and no key is a shortcut of the window.
            return 1;
        case FL_CLOSE:
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            return 1;
        default:
            return Fl::handle_(event, window);
        }
    }

private:
    static constexpr int WHEEL_DELTA = 120;

    static Fl_Widget* makeWidget(HWND control, const WindowView& view)
    {
        const RECT& f = view.frame;
        const int x = static_cast<int>(f.left);
        const int y = static_cast<int>(f.top);
        const int w = static_cast<int>(f.right - f.left);
        const int h = static_cast<int>(f.bottom - f.top);
        switch (view.kind) {
        case WindowKind::Button: {
            auto* button = new Fl_Button(x, y, w, h);
            button->copy_label(view.text.c_str());
            button->labelsize(FONT_SIZE);
            return button;
        }
        case WindowKind::Edit: {
            auto* input = new Fl_Input(x, y, w, h);
            input->textsize(FONT_SIZE);
            return input;
        }
        case WindowKind::Static:
        case WindowKind::Dialog:
            break;
        }
        if (view.isBlackFrame) {
            return new PictureWidget(control, x, y, w, h);
        }
        auto* label = new Fl_Box(x, y, w, h);
        label->copy_label(view.text.c_str());
        label->align(labelAlignment(view.alignment));
        label->labelsize(fittingFontSize(view.text, w));
        return label;
    }

    int mouseButton(HWND dialog, int event, Fl_Window* window, int x, int y)
    {
        const int flButton = Fl::event_button();
        MouseButton button = MouseButton::Left;
        if (flButton == FL_MIDDLE_MOUSE) {
            button = MouseButton::Middle;
        } else if (flButton == FL_RIGHT_MOUSE) {
            button = MouseButton::Right;
        }
        HWND control = controlTakingMouseAt(dialog, x, y);
        injectMouseButton(dialog, button, event == FL_PUSH, x, y, millisecondsNow());
        // The controls are the core's to fire; the widgets only show presses
        // and take typing. Right and middle presses would fire a button or
        // paste into an input, so they never reach a widget.
        if (control == nullptr || button != MouseButton::Left) {
            return 1;
        }
        return Fl::handle_(event, window);
    }

    int key(HWND dialog, int event, Fl_Window* window)
    {
        const auto focused = controls.find(Fl::focus());
        if (focused != controls.end() && focused->second != dialog) {
            SetFocus(focused->second);
        }
        const int flKey = Fl::event_key();
        const UINT virtualKey = virtualKeyOf(flKey);
        const bool onButton = focused != controls.end() && kinds[focused->second] == WindowKind::Button;
        injectKey(dialog, virtualKey, event == FL_KEYBOARD, Fl::event_state(FL_SHIFT) != 0);
        // Navigation and button presses are the dialog manager's.
        if (virtualKey == VK_TAB || virtualKey == VK_ESCAPE || virtualKey == VK_RETURN
            || (virtualKey == VK_SPACE && onButton)) {
            return 1;
        }
        return Fl::handle_(event, window);
    }

    std::map<HWND, Fl_Widget*> widgets;
    std::map<Fl_Widget*, HWND> controls;
    // What each control is, and which windows are dialogs (the toolkit's
    // top-level windows, which own their controls' widgets).
    std::map<HWND, WindowKind> kinds;
    std::set<HWND> dialogs;
};

namespace {

[[noreturn]] void displayFailure(const char* format, ...)
{
    std::fputs("tamrel: cannot open the display: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::exit(1);
}

int dispatchEvent(int event, Fl_Window* window)
{
    return active != nullptr ? active->dispatch(event, window) : Fl::handle_(event, window);
}

} // namespace

FltkBackend* openFltkBackend()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fputs("tamrel: cannot open the display: DISPLAY is not set\n", stderr);
        return nullptr;
    }
    Fl::fatal = displayFailure;
    fl_open_display();
    Fl::background(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY);
    Fl::visible_focus(1);
    active = new FltkBackend;
    Fl::event_dispatch(dispatchEvent);
    return active;
}

void closeFltkBackend(FltkBackend* backend)
{
    Fl::event_dispatch(nullptr);
    if (active == backend) {
        active = nullptr;
    }
    delete backend;
}

Backend& asBackend(FltkBackend& backend)
{
    return backend;
}

} // namespace platform
