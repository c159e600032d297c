// Drives the program on the headless core with input of every kind, chosen
// by a stream of bytes: mouse moves and clicks of every button anywhere on
// and off the dialog, wheel turns, double-clicks, the buttons, keys, paint
// and close requests, stray commands and messages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/backend.h"

namespace reliability {

// Takes bytes one at a time; past the end it gives zeros.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::uint8_t next() { return position < size ? data[position++] : 0; }
    std::uint16_t next16() { return static_cast<std::uint16_t>(next() | (next() << 8)); }
    bool exhausted() const { return position >= size; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

// Feeds the loop one input per idle call. It never quits on its own: once
// `inputs` inputs are given (or, with `inputs` negative, once the bytes run
// out) it presses Quit. `quitAllowed` lets the bytes choose Quit, Esc and the close
// box along the way, which ends the run early.
class MessageDriver : public platform::ScriptedBackend {
public:
    MessageDriver(ByteSource& bytes, int inputs, bool quitAllowed);

    // Called after every input, between messages, with the number given so far.
    std::function<void(int)> afterInput;

    void windowPresented(HWND) override { ++frames; }
    bool waitForInput() override;

    int framesPresented() const { return frames; }

private:
    void giveInput();

    ByteSource& bytes;
    int inputs;
    bool quitAllowed;
    int given = 0;
    int frames = 0;
    std::uint32_t clock = 0;
    bool quitting = false;
};

// Runs WinMain with the driver and returns its exit code.
int runProgram(MessageDriver& driver);

} // namespace reliability
