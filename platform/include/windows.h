// Our own declarations of the part of the Win32 API that the program uses.
//
// On Linux this header stands where the system's windows.h would; the
// definitions come from the headless core in platform/core and, for a real
// window, the FLTK backend in platform/fltk. What each call does is what the
// program relies on from it, no more: a call the layer cannot honour says so
// once on standard error.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

// BOOL is an int and not a C++ bool, so a call declared with it can return a third value:
// GetMessageA gives -1 when it fails.
typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint16_t WORD;
// The width is fixed because a long has 64 bits on 64-bit Linux, while DWORD and LONG must have 32
// for the structures below to keep their layout.
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef std::int32_t LONG;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
// Message parameters are as wide as a pointer, so a pointer cast into one comes out whole at the
// receiver; a DWORD would lose its upper half on a 64-bit build.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are pointers to the layer's own objects; HGDIOBJ takes any of the
// GDI handles, as on Win32.
struct PlatformWindow;
struct PlatformDeviceContext;
struct PlatformGdiObject;
struct PlatformModule;
// Windows and device contexts have separate incomplete structs, so the compiler rejects an HWND
// where an HDC is due. Bitmaps and brushes share one struct, so it cannot tell those two apart.
typedef PlatformWindow* HWND;
typedef PlatformDeviceContext* HDC;
typedef PlatformGdiObject* HBITMAP;
typedef PlatformGdiObject* HBRUSH;
typedef void* HGDIOBJ;
typedef PlatformModule* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef void* HMENU;

// The right and bottom edges lie just outside, so the width is right - left: 10 to 30 covers the
// 20 columns 10 to 29.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;

struct POINT {
    LONG x;
    LONG y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// The fields add up to 40 bytes without padding, since the two WORDs together fill one four-byte
// slot.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

// Blue comes first here, while a COLORREF has red in its lowest byte. Pure red is 0x00FF0000 when
// these four bytes are read as a little-endian number, but 0x000000FF as a COLORREF, so copying
// between the two needs a swap.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The number itself becomes the pointer, so 101 turns into address 101 and must never be read as a
// string. The cast to WORD drops higher bits: 65637 would also come out as 101.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define LOWORD(l) (static_cast<WORD>(static_cast<ULONG_PTR>(l) & 0xffff))
// The result is unsigned. A wheel delta of -120 packed by MAKEWPARAM comes back as 65416, and
// needs a cast to a signed 16-bit type to be -120 again.
#define HIWORD(l) (static_cast<WORD>((static_cast<ULONG_PTR>(l) >> 16) & 0xffff))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(l) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16))))
// Each half is cut to 16 bits before the shift, so a negative x cannot spill into y: (-5, 10)
// packs to 0x000AFFFB.
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(l) | (static_cast<DWORD>(static_cast<WORD>(h)) << 16))))
// Red goes lowest, so RGB(1, 2, 3) is 0x00030201. Components wrap instead of saturating: 300
// becomes 44.
#define RGB(r, g, b) (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
// The cast keeps just the low byte after the shift: 0x00030201 >> 8 is 0x0302, which leaves 0x02.
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
// No colour made by RGB can equal this, because RGB leaves the top byte zero.
#define CLR_INVALID 0xFFFFFFFF

// Window messages.
#define WM_NULL 0x0000
#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
// Shares its value with WM_MOUSEMOVE, so the two cannot both be case labels of one switch.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSEHWHEEL 0x020E
#define WM_MOUSELAST 0x020E
#define BM_CLICK 0x00F5

// Key state flags carried in the wParam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_MBUTTON 0x0010

// Virtual keys.
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20

// Command ids and notifications.
#define IDOK 1
#define IDCANCEL 2
#define BN_CLICKED 0

// Window styles.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
// Contains the bit of WS_BORDER, so a test for a caption must compare the whole mask: style &
// WS_CAPTION is nonzero for a window with a border alone.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_RIGHT 0x00001000L
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_BLACKFRAME 0x00000007L
// Static control types are numbers, not flags, so mask first and then compare. SS_BLACKFRAME is 7,
// and 7 & SS_CENTER is nonzero, so a plain bit test would take a frame for centred text.
#define SS_TYPEMASK 0x0000001FL
#define ES_AUTOHSCROLL 0x0080L
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOW 5

// GDI.
#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020

// Modules, dialogs and the message loop.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent,
                               DLGPROC dialogProc, LPARAM initParam);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND control);
HWND WINAPI GetFocus();
HWND WINAPI SetFocus(HWND window);
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI ScreenToClient(HWND window, POINT* point);
// A message loop has to test for a result above 0: WM_QUIT gives 0, but a failure gives -1, which
// counts as true in a bare while condition.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);

// Device contexts, bitmaps and pixels.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rasterOperation);

// The entry point that the program defines.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int show);
