// Dialog templates read from a resource script, the text of an .rc file.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

struct ControlTemplate {
    std::string text;
    int id = 0;
    std::string className;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string caption;
    int fontPointSize = 0;
    std::string fontFace;
    int fontWeight = 0;
    int fontItalic = 0;
    int fontCharset = 0;
    std::vector<ControlTemplate> controls;
};

// Reads the DIALOGEX resources of a script: STYLE, EXSTYLE, CAPTION and FONT
// statements and generic CONTROL statements, numbers joined by '|', comments
// and preprocessor lines skipped. Throws std::runtime_error naming the line of
// anything else.
std::map<int, DialogTemplate> parseResourceScript(std::string_view script);

} // namespace platform::core
