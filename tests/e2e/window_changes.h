// Wakes window_probe when what a window shows may have changed: the X
// server's DAMAGE extension reports each drawing into the window (and its
// children), and structure events its mapping and size. A check of the
// window's pixels is then made again at each change instead of at a pace of
// its own, and passes as soon as the frame it needs is there.
#pragma once

#include <X11/Xlib.h>
// The extension's requests as its own client library writes them; that
// library's header is not on every machine, the protocol's is. The
// protocol's byte-sized BOOL is not the int of the program's windows.h.
#define BOOL XmdBOOL
#include <X11/Xlibint.h>
#include <X11/extensions/damageproto.h>
#undef BOOL
// Xlibint.h's macros of these names would hide the standard library's.
#undef min
#undef max

#include <poll.h>

#include <chrono>

class WindowChanges {
public:
    // The parameter's name is the one Xlib's request macros use.
    WindowChanges(Display* dpy, Window window) : display(dpy)
    {
        XSelectInput(dpy, window, StructureNotifyMask | ExposureMask);
        int firstError = 0;
        if (XQueryExtension(dpy, "DAMAGE", &opcode, &firstEvent, &firstError) == 0) {
            return;
        }
        // Xlib drops the events of an extension it knows nothing of; any
        // event of this one is a change, whatever it says.
        XESetWireToEvent(dpy, firstEvent + XDamageNotify, damageToEvent);
        LockDisplay(dpy);
        xDamageQueryVersionReq* version = nullptr;
        GetReq(DamageQueryVersion, version);
        version->reqType = static_cast<CARD8>(opcode);
        version->damageReqType = X_DamageQueryVersion;
        version->majorVersion = 1;
        version->minorVersion = 1;
        xDamageQueryVersionReply reply{};
        const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue) != 0;
        if (answered) {
            xDamageCreateReq* create = nullptr;
            GetReq(DamageCreate, create);
            create->reqType = static_cast<CARD8>(opcode);
            create->damageReqType = X_DamageCreate;
            create->damage = static_cast<CARD32>(XAllocID(dpy));
            create->drawable = static_cast<CARD32>(window);
            create->level = XDamageReportRawRectangles;
        }
        UnlockDisplay(dpy);
        SyncHandle();
        watching = answered;
    }

    // False when the server has no DAMAGE extension: drawing then wakes no one.
    bool reportsDrawing() const { return watching; }

    // Waits for the next change, or until the deadline; false at the deadline.
    // Every change that came meanwhile is taken at once.
    bool waitUntil(std::chrono::steady_clock::time_point deadline)
    {
        while (XPending(display) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        return true;
    }

private:
    static Bool damageToEvent(Display* display, XEvent* event, xEvent* wire)
    {
        event->xany.type = wire->u.u.type & 0x7F;
        event->xany.serial = _XSetLastRequestRead(display, reinterpret_cast<xGenericReply*>(wire));
        event->xany.send_event = (wire->u.u.type & 0x80) != 0;
        event->xany.display = display;
        event->xany.window = None;
        return True;
    }

    Display* display;
    int opcode = 0;
    int firstEvent = 0;
    bool watching = false;
};
