// Runs the program's WinMain on the headless core with scripted input.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/inspection.h"

namespace testing_support {

// Each step runs when the message loop finds the queue empty, that is after
// the frame of the last message; it may post input and look at the state.
// When the steps run out, GetMessageA fails and WinMain returns -1.
class ShellSession : public platform::ScriptedBackend {
public:
    ShellSession();
    ~ShellSession() override;
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    void then(std::function<void()> step);
    int run();

    // How many images were presented on the picture control, and the last.
    std::size_t frameCount() const { return count; }
    const platform::Image& lastFrame() const { return last; }
    // Every image presented, in order, when recordFrames() was called first.
    void recordFrames() { recording = true; }
    const std::vector<platform::Image>& frames() const { return presented; }

    void windowPresented(HWND window) override;
    bool waitForInput() override;

private:
    std::deque<std::function<void()>> steps;
    std::vector<platform::Image> presented;
    std::size_t count = 0;
    platform::Image last;
    bool recording = false;
};

// Dialog client coordinates of a world point, by the program's mouse mapping
// on its 664 x 339 drawing area.
LPARAM clientPointOf(int worldX, int worldY);

} // namespace testing_support
