// The start and the goal where nobody would put them, and worlds made again
// and again: every frame completes and nothing is lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/program_world.h"
#include "app/globals.h"
#include "app/resource_ids.h"
#include "graph/graph_node.h"
#include "tests/reliability/message_driver.h"
#include "tests/support/shell_session.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::ShellSession;

class ExtremePositionsTest : public testing_support::WorldTest {};

void pressAt(UINT message, int x, int y)
{
    PostMessageA(g_hDlg, message, 0, MAKELPARAM(x, y));
}

TEST_F(ExtremePositionsTest, StartAndGoalAnywhereStillGiveAFrame)
{
    ShellSession session;
    std::size_t frames = 0;
    const auto step = [&](auto action) {
        session.then([&, action] {
            EXPECT_GT(session.frameCount(), frames) << "a frame followed the last input";
            frames = session.frameCount();
            action();
        });
    };
    session.then([] { PostMessageA(g_hDlg, WM_NULL, 0, 0); });
    // The far corners of the dialog's client area, and beyond the drawing area.
    step([] { pressAt(WM_LBUTTONDOWN, 0, 0); });
    step([] { pressAt(WM_RBUTTONDOWN, 686, 513); });
    step([] { pressAt(WM_LBUTTONDOWN, 65535, 65535); });
    step([] { pressAt(WM_RBUTTONDOWN, 65535, 0); });
    // On top of each other.
    step([] {
        pressAt(WM_LBUTTONDOWN, 300, 300);
        pressAt(WM_RBUTTONDOWN, 300, 300);
    });
    step([] {
        EXPECT_EQ(g_start, g_goal);
        PostMessageA(g_hDlg, WM_NULL, 0, 0);
    });
    // Exactly on a polygon corner, and inside a polygon.
    step([] {
        const Vector corner = g_polys.get(0)->getVertex(0);
        pressAt(WM_LBUTTONDOWN, static_cast<int>(corner.getX()) + 343, 332 - static_cast<int>(corner.getY()));
    });
    step([] {
        const Poly& poly = *g_polys.get(1);
        const Vector inside((poly.getMin().getX() + poly.getMax().getX()) / 2,
                            (poly.getMin().getY() + poly.getMax().getY()) / 2, 0);
        pressAt(WM_RBUTTONDOWN, static_cast<int>(inside.getX()) + 343, 332 - static_cast<int>(inside.getY()));
    });
    step([] { PostMessageA(GetDlgItem(g_hDlg, IDC_QUIT), BM_CLICK, 0, 0); });
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
}

// Resident memory of this process in kB, from /proc.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

TEST_F(ExtremePositionsTest, TenThousandNewWorldsInARow)
{
    ShellSession session;
    int pressed = 0;
    long residentAtThousand = 0;
    std::function<void()> press = [&] {
        if (pressed == 1000) {
            residentAtThousand = residentKilobytes();
        }
        ASSERT_GE(g_polys.getLength(), 8);
        ASSERT_LE(g_polys.getLength(), 20);
        ASSERT_EQ(g_nodes.getLength() >= 2 + 3 * g_polys.getLength(), true);
        if (++pressed <= 10000) {
            PostMessageA(GetDlgItem(g_hDlg, IDC_NEW_OBSTACLES), BM_CLICK, 0, 0);
            session.then(press);
        } else {
            PostMessageA(GetDlgItem(g_hDlg, IDC_QUIT), BM_CLICK, 0, 0);
        }
    };
    session.then(press);
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(pressed, 10001);
    EXPECT_EQ(session.frameCount(), 10000u);
    EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
    EXPECT_EQ(g_polys.getLength(), 0);
#if !defined(__SANITIZE_ADDRESS__)
    // Freed memory goes back to the allocator and is reused: after the first
    // thousand worlds the program does not grow (AddressSanitizer's quarantine
    // would, so it is not measured there).
    EXPECT_LT(residentKilobytes() - residentAtThousand, 1024) << "kB grown over 9,000 rebuilds";
#endif
}

TEST_F(ExtremePositionsTest, ARandomStormOfInputEndsCleanly)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        testing_support::resetProgramState();
        std::vector<std::uint8_t> bytes(4000);
        unsigned state = seed;
        for (auto& byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(state >> 16);
        }
        reliability::ByteSource source(bytes.data(), bytes.size());
        reliability::MessageDriver driver(source, 400, false);
        EXPECT_EQ(reliability::runProgram(driver), 0) << "seed " << seed;
        EXPECT_GT(driver.framesPresented(), 0);
        EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
    }
}

} // namespace
