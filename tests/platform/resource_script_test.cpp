/*
 * Checks parseResourceScript, which turns script text into dialogs looked up by number. One test
 * compares the program's own script with known values, one packs comments, flags and doubled
 * quotes into a tiny script, and one expects rejected scripts to name the offending line.
 */
#include "platform/core/resource_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/resource_script_text.h"

namespace {

using platform::core::parseResourceScript;

TEST(ResourceScriptTest, ReadsTheMainDialogAsTheScriptHasIt)
{
    const auto dialogs = parseResourceScript(kResourceScript);
    ASSERT_EQ(dialogs.count(101), 1u);
    const auto& dialog = dialogs.at(101);
    EXPECT_EQ(dialog.width, 458);
    EXPECT_EQ(dialog.height, 316);
    EXPECT_EQ(dialog.style, 0x80C800C8u);
    EXPECT_EQ(dialog.caption, "Tamrel");
    EXPECT_EQ(dialog.fontFace, "MS Shell Dlg");
    EXPECT_EQ(dialog.fontPointSize, 8);
    EXPECT_EQ(dialog.fontWeight, 400);
    EXPECT_EQ(dialog.fontCharset, 1);
    // Fatal on a mismatch, so controls[8] below is read only when it exists.
    ASSERT_EQ(dialog.controls.size(), 14u);
    const auto& camera = dialog.controls[8];
    EXPECT_EQ(camera.text, "Camera View Angle (degrees)");
    EXPECT_EQ(camera.id, -1);
    EXPECT_EQ(camera.className, "Static");
    EXPECT_EQ(camera.style, 0x50020000u);
    EXPECT_EQ(camera.x, 7);
    EXPECT_EQ(camera.y, 75);
    EXPECT_EQ(camera.width, 96);
    EXPECT_EQ(camera.height, 11);
    EXPECT_EQ(camera.exStyle, 0x1000u);
}

TEST(ResourceScriptTest, AcceptsCommentsFlagsAndQuotes)
{
    const auto dialogs = parseResourceScript(R"(#include "ids.h"
/* a block
   comment */
7 DIALOGEX 1, 2, 30, 40 // trailing
STYLE 0x80000000L | 0x40
CAPTION "Say ""hi"""
BEGIN
  CONTROL "A", 3, "Button", 0x10000000 | 0x00010000, 1, 2, 3, 4
END
)");
    const auto& dialog = dialogs.at(7);
    EXPECT_EQ(dialog.style, 0x80000040u);
    EXPECT_EQ(dialog.caption, "Say \"hi\"");
    ASSERT_EQ(dialog.controls.size(), 1u);
    // Flags joined by | are combined: 0x10000000 | 0x00010000 gives 0x10010000. Only position and
    // size follow, so the extended style stays 0.
    EXPECT_EQ(dialog.controls[0].style, 0x10010000u);
    EXPECT_EQ(dialog.controls[0].exStyle, 0u);
}

TEST(ResourceScriptTest, NamesTheLineOfWhatItCannotRead)
{
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "line 1"},
        {"1 DIALOGEX 0, 0, 1, 1\nMENU 5\nBEGIN\nEND\n", "line 2"},
        {"1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"x\", 1, 0, 0, 1, 1\nEND\n", "line 3"},
        {"1 DIALOGEX 0, 0, 1, 1\nCAPTION \"open\nBEGIN\nEND\n", "line 2"},
        {"1 DIALOGEX 0, 0, 1, 1\nBEGIN\nEND\n1 DIALOGEX 0, 0, 1, 1\nBEGIN\nEND\n", "line 4"},
    };
    for (const auto& c : cases) {
        try {
            parseResourceScript(c.script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what() << "\nfor: " << c.script;
        }
    }
}

} // namespace
