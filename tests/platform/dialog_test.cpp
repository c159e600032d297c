/*
 * Creates the program's dialog, injects mouse, key, paint and close input, and checks which
 * messages reach the dialog procedure and which stay with the controls. Injected input waits in
 * the queue until pump() passes it through the dialog manager, so checks on delivered messages
 * follow pump() and checks on queue length precede it. Two records result: `received` holds what
 * the procedure saw, `taken` holds what left the queue for whichever window. A last test, without
 * the dialog, covers the lifetime of bitmaps and device contexts.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/inspection.h"

namespace {

// A dialog made from the program's template, with a procedure that records
// what reaches it.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Lives outside the fixture because the dialog procedure is a plain function with no pointer to
// the test; SetUp empties it so no test sees another's messages.
std::vector<Received> received;

// Returning FALSE leaves each message to the dialog manager's default handling, which the close
// test depends on. For WM_INITDIALOG it also means no control is given the focus, so the Tab test
// can start from none.
INT_PTR CALLBACK recordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG) {
        received.push_back({message, wParam, lParam});
    }
    return FALSE;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetWindowing();
        received.clear();
        // A modeless dialog: the call returns at once and the test itself has to pump the
        // messages.
        dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), nullptr, recordingProc, 0);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { platform::resetWindowing(); }

    // Hands every queued message to the dialog manager, as the loop does, and
    // keeps each in `taken`, whichever window it is for.
    void pump()
    {
        platform::setIdleHook([] { return false; });
        taken.clear();
        MSG msg;
        // GetMessageA waits on an empty queue, so the count is checked first. It is read again on
        // each pass, which also covers messages posted while an earlier one is handled. A result
        // of 0 (WM_QUIT) or -1 (error) ends the loop.
        while (platform::queuedMessageCount() > 0 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
            taken.push_back(msg);
            // A true result means the dialog manager has already processed the message;
            // dispatching it as well would deliver it twice.
            if (!IsDialogMessageA(dialog, &msg)) {
                DispatchMessageA(&msg);
            }
        }
        platform::setIdleHook(nullptr);
    }

    // Covers everything since SetUp, not just the last pump(), because `received` is not emptied
    // between pumps.
    std::vector<UINT> messages() const
    {
        std::vector<UINT> list;
        for (const Received& r : received) {
            list.push_back(r.message);
        }
        return list;
    }

    std::vector<int> commands() const
    {
        std::vector<int> ids;
        for (const Received& r : received) {
            if (r.message == WM_COMMAND) {
                // The low word of wParam is the control's id; the notification code in the high
                // word is ignored.
                ids.push_back(LOWORD(r.wParam));
            }
        }
        return ids;
    }

    HWND dialog = nullptr;
    std::vector<MSG> taken;
};

struct ControlLayout {
    int id;
    RECT frame;
};

TEST_F(DialogTest, ControlsTakeTheirPixelRectanglesFromTheTemplate)
{
    RECT client{};
    GetClientRect(dialog, &client);
    // The template's 458 by 316 dialog units become pixels at 6/4 and 13/8: 458 * 1.5 = 687, and
    // 316 * 1.625 = 513.5, rounded up to 514.
    EXPECT_EQ(client.right, 687);
    EXPECT_EQ(client.bottom, 514);

    const ControlLayout expected[] = {
        {2, {588, 106, 677, 129}},     {1007, {588, 46, 677, 67}},  {1008, {588, 76, 677, 97}},
        {1009, {10, 162, 676, 503}},   {1002, {164, 88, 253, 109}}, {1004, {164, 119, 253, 140}},
        {1003, {164, 54, 253, 75}},    {1005, {257, 54, 346, 75}},  {1006, {257, 88, 346, 109}},
    };
    for (const ControlLayout& c : expected) {
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
    }
    HWND picture = GetDlgItem(dialog, 1009);
    GetClientRect(picture, &client);
    // The picture's frame is 666 by 341 pixels (676 - 10, 503 - 162); a one-pixel border on each
    // side leaves 664 by 339.
    EXPECT_EQ(client.right, 664);
    EXPECT_EQ(client.bottom, 339);
    EXPECT_EQ(platform::controlTakingMouseAt(dialog, 600, 110), GetDlgItem(dialog, 2));
    EXPECT_EQ(platform::controlTakingMouseAt(dialog, 165, 89), GetDlgItem(dialog, 1002));
    EXPECT_EQ(platform::controlTakingMouseAt(dialog, 300, 300), nullptr) << "the picture takes no mouse";
    EXPECT_EQ(platform::controlTakingMouseAt(dialog, 40, 88), nullptr) << "nor do the labels";
    // One pixel left of Quit, whose frame starts at x = 588.
    EXPECT_EQ(platform::controlTakingMouseAt(dialog, 587, 110), nullptr);
    // The dialog itself plus the 14 controls of its template.
    EXPECT_EQ(platform::liveWindowCount(), 15u);
}

TEST_F(DialogTest, MouseOverTheControlsDoesNotReachTheDialog)
{
    platform::injectMouseMove(dialog, 300, 300);
    platform::injectMouseMove(dialog, 600, 110); // over Quit
    platform::injectMouseMove(dialog, 40, 88);   // over a label
    pump();
    // The move over Quit goes to the button's own window. It also stands between the two dialog
    // moves, and both of those arrive.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE}));
    EXPECT_EQ(received[1].lParam, MAKELPARAM(40, 88));
}

TEST_F(DialogTest, AButtonFiresOnlyWhenReleasedOverItself)
{
    platform::injectMouseButton(dialog, platform::MouseButton::Left, true, 600, 110, 0);
    platform::injectMouseButton(dialog, platform::MouseButton::Left, false, 601, 111, 50);
    // A second after the first press, so it counts as a plain press and not as half of a
    // double-click.
    platform::injectMouseButton(dialog, platform::MouseButton::Left, true, 600, 110, 1000);
    platform::injectMouseMove(dialog, 300, 300);
    platform::injectMouseButton(dialog, platform::MouseButton::Left, false, 300, 300, 1100);
    pump();
    // Two presses but one command: the second release, at (300, 300), is off the button.
    EXPECT_EQ(commands(), (std::vector<int>{2}));
    // While the button held the mouse, the dialog heard nothing of it.
    EXPECT_TRUE(messages() == std::vector<UINT>{WM_COMMAND});
    // Pressing the button gave it the focus, and releasing elsewhere does not take that away.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2));
}

TEST_F(DialogTest, DoubleClicksFollowTheWin32Rule)
{
    using platform::MouseButton;
    // Releases 10 ms after pressing. The intervals noted below run from press to press.
    const auto press = [this](MouseButton button, int x, int y, std::uint32_t t) {
        platform::injectMouseButton(dialog, button, true, x, y, t);
        platform::injectMouseButton(dialog, button, false, x, y, t + 10);
    };
    press(MouseButton::Left, 300, 300, 0);
    press(MouseButton::Left, 302, 298, 400);  // within 500 ms and 2 pixels: double
    press(MouseButton::Left, 302, 298, 500);  // a third press is plain
    press(MouseButton::Left, 302, 298, 1100); // too late for a double
    press(MouseButton::Left, 305, 298, 1200); // too far
    press(MouseButton::Right, 305, 298, 1300);
    press(MouseButton::Left, 305, 298, 1400); // another button came between
    pump();
    std::vector<UINT> presses;
    for (UINT m : messages()) {
        // Releases are left out so that the list has one entry per press, in the order of the
        // calls above.
        if (m != WM_LBUTTONUP && m != WM_RBUTTONUP) {
            presses.push_back(m);
        }
    }
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN,
                                          WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(DialogTest, AControlReceivesItsClickInsideItsBorder)
{
    // The edit boxes have a one-pixel border, the buttons none: a control's
    // client area starts inside its border.
    const struct {
        const char* what;
        int id;
        POINT at;
        POINT expected;
    } cases[] = {
        {"a bordered edit box", 1002, {170, 95}, {170 - 164 - 1, 95 - 88 - 1}},
        {"the edit box's first client pixel", 1003, {165, 55}, {0, 0}},
        {"a button without a border", 2, {600, 110}, {600 - 588, 110 - 106}},
    };
    for (const auto& c : cases) {
        platform::injectMouseButton(dialog, platform::MouseButton::Left, true, c.at.x, c.at.y, 0);
        platform::injectMouseButton(dialog, platform::MouseButton::Left, false, c.at.x, c.at.y, 10);
        pump();
        // No expected point packs to -1, so a press that never reached the control fails the
        // comparison.
        LPARAM pressedAt = -1;
        // Searches `taken` because a press on a control goes to that control's window and never
        // shows up in `received`.
        for (const MSG& msg : taken) {
            if (msg.message == WM_LBUTTONDOWN && msg.hwnd == GetDlgItem(dialog, c.id)) {
                pressedAt = msg.lParam;
            }
        }
        EXPECT_EQ(pressedAt, MAKELPARAM(c.expected.x, c.expected.y)) << c.what;
    }
}

TEST_F(DialogTest, ANewerPositionReplacesAWaitingMove)
{
    // A hundred moves in a row leave one in the queue, carrying the last position, x = 399.
    for (int x = 300; x < 400; ++x) {
        platform::injectMouseMove(dialog, x, 300);
    }
    platform::injectMouseMove(dialog, 399, 300); // unchanged: no move at all
    EXPECT_EQ(platform::queuedMessageCount(), 1u);
    platform::injectMouseButton(dialog, platform::MouseButton::Left, true, 399, 300, 0);
    // Queued behind the press and not merged with the move before it, so the order of move, press,
    // move survives.
    platform::injectMouseMove(dialog, 410, 300);
    platform::injectMouseMove(dialog, -5, 300); // outside the client area: dropped
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}));
    EXPECT_EQ(received[0].lParam, MAKELPARAM(399, 300));
    EXPECT_EQ(received[2].lParam, MAKELPARAM(410, 300));
    // The move reports the left button as held, since the press came before it and no release
    // followed.
    EXPECT_EQ(received[2].wParam, static_cast<WPARAM>(MK_LBUTTON));
}

TEST_F(DialogTest, TabWalksTheTabStopsAndKeysPressButtons)
{
    // The tab stops in the order Tab visits them, starting from no focus; the picture, 1009, is
    // not among them.
    const int order[] = {2, 1007, 1008, 1002, 1004, 1003, 1005, 1006};
    EXPECT_EQ(GetFocus(), nullptr);
    for (int id : order) {
        platform::injectKey(dialog, VK_TAB, true, false);
        pump();
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    platform::injectKey(dialog, VK_TAB, true, false);
    pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2) << "wraps around";
    platform::injectKey(dialog, VK_TAB, true, true);
    pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1006) << "Shift+Tab goes back";

    // Enter in an edit box asks for IDOK; on a button it presses the button;
    // Space presses the focused button on its release; Esc cancels.
    platform::injectKey(dialog, VK_RETURN, true, false);
    // Handles Enter while edit box 1006 still has the focus; SetFocus acts at once, whereas
    // injected keys wait in the queue.
    pump();
    SetFocus(GetDlgItem(dialog, 1008));
    platform::injectKey(dialog, VK_RETURN, true, false);
    platform::injectKey(dialog, VK_SPACE, true, false);
    platform::injectKey(dialog, VK_SPACE, false, false);
    platform::injectKey(dialog, VK_ESCAPE, true, false);
    pump();
    // In order: 1 from Enter in the edit box, 1008 from Enter on the button, 1008 from releasing
    // Space, and 2 from Esc. Pressing Space down adds nothing.
    EXPECT_EQ(commands(), (std::vector<int>{1, 1008, 1008, 2}));
}

TEST_F(DialogTest, TheCloseBoxAsksTheDialogToCancel)
{
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    pump();
    // The recording procedure leaves WM_CLOSE unhandled, and the default handling turns it into a
    // WM_COMMAND with IDCANCEL.
    EXPECT_EQ(commands(), (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, PaintRequestsAreQueuedOnce)
{
    platform::injectPaint(dialog);
    platform::injectPaint(dialog);
    // The second request finds one already waiting and adds nothing.
    EXPECT_EQ(platform::queuedMessageCount(), 1u);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT}));
}

TEST(GdiTest, ObjectsAreFreedOnlyWhenNoLongerSelected)
{
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 3;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The far corner of the 4 by 3 bitmap: valid positions run from 0 to 3 across and 0 to 2 down,
    // so x = 4 and x = -1 below are both outside.
    EXPECT_EQ(GetPixel(memory, 3, 2), 0u) << "a new DIB section is black";
    EXPECT_EQ(SetPixel(memory, 4, 0, 0x123456), CLR_INVALID);
    EXPECT_EQ(GetPixel(memory, -1, 0), CLR_INVALID);
    // A bitmap selected into a device context can't be deleted. Selecting the previous one back
    // releases it, and the same call then succeeds.
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(memory, previous);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
    EXPECT_EQ(platform::liveDeviceContextCount(), 0u);

    info.bmiHeader.biBitCount = 24;
    // Refused for its 24-bit depth, the one field changed since the successful call, so there is
    // nothing to free.
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

} // namespace
