// The core's dialogs in a web page. Every call goes to the page object that
// started the module (Module.tamrelPage); the page keeps the elements, the
// module keeps the windows, and the two name a window by a number of its own.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/backend.h"

namespace {

// What the page makes of each control; the same numbers are in web/page/tamrel_page.mjs.
enum ElementKind { BUTTON = 1, EDIT = 2, LABEL = 3, PICTURE = 4 };
// The page's events, as web/page/tamrel_page.mjs queues them: a kind, the dialog's
// element and up to five numbers of the kind's own.
enum EventKind { MOUSE_MOVE = 1, MOUSE_BUTTON = 2, MOUSE_WHEEL = 3, KEY = 4, CLOSE = 5 };
constexpr int EVENT_FIELDS = 7;

} // namespace

EM_JS(void, pageCreateDialog, (int id, int width, int height, const char* caption), {
    Module.tamrelPage.createDialog(id, width, height, UTF8ToString(caption));
});
EM_JS(void, pageAddControl,
      (int dialog, int id, int kind, int x, int y, int width, int height, int border, int align,
       int visible, const char* text),
      {
          Module.tamrelPage.addControl(dialog, id, kind, x, y, width, height, border, align, visible !== 0,
                                       UTF8ToString(text));
      });
EM_JS(void, pageShow, (int id), { Module.tamrelPage.show(id); });
EM_JS(void, pagePresent, (int id, const void* pixels, int width, int height), {
    Module.tamrelPage.present(id, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, pageFocus, (int id), { Module.tamrelPage.focus(id); });
EM_JS(void, pageDestroy, (int id), { Module.tamrelPage.destroy(id); });
// The module sleeps here (ASYNCIFY unwinds and later rewinds its stack) until
// the page has an event for it; the browser runs meanwhile.
EM_ASYNC_JS(void, pageWaitForEvent, (), { await Module.tamrelPage.nextEvent(); });
EM_JS(int, pageTakeEvent, (int* fields), { return Module.tamrelPage.takeEvent(HEAP32, fields >> 2); });

namespace platform {
namespace {

// The page's numbers for a label's alignment: left 0, centre 1, right 2.
int labelAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return 1;
    case TextAlignment::Right:
        return 2;
    case TextAlignment::Left:
        break;
    }
    return 0;
}

int elementKind(const WindowView& control)
{
    switch (control.kind) {
    case WindowKind::Button:
        return BUTTON;
    case WindowKind::Edit:
        return EDIT;
    case WindowKind::Static:
    case WindowKind::Dialog:
        break;
    }
    return control.isBlackFrame ? PICTURE : LABEL;
}

MouseButton mouseButtonOf(int pageButton)
{
    // The numbers of the browser's MouseEvent.button.
    switch (pageButton) {
    case 1:
        return MouseButton::Middle;
    case 2:
        return MouseButton::Right;
    default:
        return MouseButton::Left;
    }
}

class WebBackend : public Backend {
public:
    void dialogCreated(HWND dialog) override
    {
        const int dialogId = elementOf(dialog);
        const WindowView view = viewOf(dialog);
        pageCreateDialog(dialogId, view.clientWidth, view.clientHeight, view.text.c_str());
        for (HWND control : view.children) {
            const WindowView controlView = viewOf(control);
            const RECT& f = controlView.frame;
            pageAddControl(dialogId, elementOf(control), elementKind(controlView), static_cast<int>(f.left),
                           static_cast<int>(f.top), static_cast<int>(f.right - f.left),
                           static_cast<int>(f.bottom - f.top), controlView.borderWidth,
                           labelAlignment(controlView.alignment), controlView.visible ? 1 : 0,
                           controlView.text.c_str());
        }
    }

    // The page draws a shown window at once: the window system's expose,
    // which asks the program to paint it.
    void windowShown(HWND window) override
    {
        pageShow(elementOf(window));
        injectPaint(window);
    }

    // The canvas wants opaque RGBA; a COLORREF in memory is R, G, B, 0.
    void windowPresented(HWND window) override
    {
        const WindowView view = viewOf(window);
        if (view.pixels == nullptr) {
            return;
        }
        const std::size_t count = view.pixels->size();
        rgba.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            rgba[i] = (*view.pixels)[i] | 0xFF000000u;
        }
        pagePresent(elementOf(window), rgba.data(), view.clientWidth, view.clientHeight);
    }

    void focusChanged(HWND window) override { pageFocus(elementOf(window)); }

    void windowDestroyed(HWND window) override
    {
        const auto found = elements.find(window);
        if (found == elements.end()) {
            return;
        }
        pageDestroy(found->second);
        windows.erase(found->second);
        elements.erase(found);
    }

    bool waitForInput() override
    {
        if (!messagesWaiting()) {
            pageWaitForEvent();
        }
        int fields[EVENT_FIELDS] = {};
        while (pageTakeEvent(fields) != 0) {
            deliver(fields);
        }
        return true;
    }

private:
    int elementOf(HWND window)
    {
        const auto found = elements.find(window);
        if (found != elements.end()) {
            return found->second;
        }
        const int id = ++lastElement;
        elements[window] = id;
        windows[id] = window;
        return id;
    }

    HWND windowOf(int element) const
    {
        const auto found = windows.find(element);
        return found != windows.end() ? found->second : nullptr;
    }

    void deliver(const int* fields)
    {
        HWND dialog = windowOf(fields[1]);
        if (dialog == nullptr) {
            return;
        }
        switch (fields[0]) {
        case MOUSE_MOVE:
            injectMouseMove(dialog, fields[2], fields[3]);
            break;
        case MOUSE_BUTTON:
            injectMouseButton(dialog, mouseButtonOf(fields[2]), fields[3] != 0, fields[4], fields[5],
                              static_cast<std::uint32_t>(fields[6]));
            break;
        case MOUSE_WHEEL:
            injectMouseWheel(dialog, fields[2], fields[3], fields[4]);
            break;
        case KEY: {
            // The browser moves the focus by itself when a control is
            // clicked; the dialog manager must know before the key.
            HWND focused = windowOf(fields[5]);
            if (focused != nullptr && focused != GetFocus()) {
                SetFocus(focused);
            }
            injectKey(dialog, static_cast<UINT>(fields[2]), fields[3] != 0, fields[4] != 0);
            break;
        }
        case CLOSE:
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
    }

    std::map<HWND, int> elements;
    std::map<int, HWND> windows;
    int lastElement = 0;
    std::vector<std::uint32_t> rgba;
};

} // namespace

Backend& webBackend()
{
    static WebBackend backend;
    return backend;
}

} // namespace platform
