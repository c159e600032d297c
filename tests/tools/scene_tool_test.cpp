/*
 * Runs the scene tool inside the test process, with string streams in place of its input and
 * outputs, and checks its exit code, its messages and the files it leaves. The fixture puts the
 * program's globals back and gives a test a folder, through which a run's JSON, PNG and CSV are
 * read back. What a run should give comes from elsewhere where it can: the frame of a played
 * program session, the graph of the plain builder, or lengths worked out by hand. Other tests run
 * the tool twice and compare the two results. The helpers between the tests build world files or
 * take results apart.
 */
#include "tools/scene/scene_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"
#include "tests/support/straightforward_graph.h"
#include "app/program_world.h"
#include "app/resource_ids.h"
#include "graph/graph_node.h"
#include "render/palette.h"
#include "tests/support/frame_compare.h"
#include "tests/support/shell_session.h"
#include "tests/support/test_folder.h"
#include "tests/support/world_fixture.h"
#include "files/png_file.h"
#include "tools/scene/study_csv.h"
#include "world_file/world_reader.h"
#include "world/poly.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run leaves behind: 0 in code for a run that was carried out and 2 for one that was
// refused, with everything the tool wrote to its two output streams.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// A test works in a folder named after itself, so that tests of this fixture ask for different
// names. The folder must exist before the first use of path().
class SceneToolTest : public testing_support::WorldTest {
protected:
    // The base class resets the globals first; the folder's name comes from the test that is
    // running, which GoogleTest knows by now.
    void SetUp() override
    {
        WorldTest::SetUp();
        folder = testing_support::makeTestFolder(
            "scene-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        WorldTest::TearDown();
    }

    // The name may hold slashes: "no/such/folder/out.json" gives a path whose parent does not
    // exist, which the tests of unwritable outputs rely on.
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Replaces a file that is there. The stream is a temporary, so the file is flushed and closed
    // at the end of the statement, before the tool can open it. Binary mode keeps the bytes as
    // given.
    void writeText(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty text and fails nothing here, so tests that
    // compare two files with each other first assert that the runs writing them returned 0. Binary
    // mode keeps the CR LF of a study's rows.
    static std::string readText(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The arguments are passed without a program name in front. The input is what the tool finds
    // on its standard input, empty unless given.
    static ToolRun run(const std::vector<std::string>& args, const std::string& input = "")
    {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int code = scene::runSceneTool(args, in, out, err);
        return {code, out.str(), err.str()};
    }

    // A directory iterator gives its entries in no fixed order, so the names are sorted; a caller
    // compares them with a list that is sorted too.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A picture that cannot be read fails the test with the reader's message, and a default image
    // is returned, so that the caller can go on without touching an empty optional.
    platform::Image png(const std::string& file) const
    {
        std::string error;
        auto image = png_file::readFile(file, error);
        EXPECT_TRUE(image.has_value()) << error;
        return image.value_or(platform::Image{});
    }

    fs::path folder;
};

// One input to be refused. The message part may stand anywhere in the error text, so the rest of
// the wording can change without breaking the case.
struct BadCase {
    const char* what;
    std::vector<std::string> args;
    const char* worldText; // written to world.json when not null
    const char* messagePart;
};

// Both outputs hold old content before the run, so that a refusal which comes only after an output
// was opened or replaced shows as a changed file.
TEST_F(SceneToolTest, BadInputExitsWithTwoAndWritesNothing)
{
    // Some cases look alike but reach different checks. "not convex" turns right at (1,1), where
    // the cross product of its sides is -3 * 3 - 1 * -1 = -8, hence "clockwise". The star turns
    // left at all five corners, with cross products from 198 to 216, but goes round twice, so a
    // check of the turns alone would take it. 1e999 is too large for a double and must be refused
    // as outside the range.
    const BadCase cases[] = {
        {"unreadable file", {"--world", "missing.json"}, nullptr, "missing.json: No such file or directory"},
        {"a folder", {"--world", "."}, nullptr, "Is a directory"},
        {"malformed JSON", {"--world", "world.json"}, "{\"polygons\": [", "malformed JSON"},
        {"not an object", {"--world", "world.json"}, "[1, 2]", "expected an object"},
        {"no polygons", {"--world", "world.json"}, "{\"start\": [0, 0]}", "\"polygons\" is missing"},
        {"polygons of the wrong type", {"--world", "world.json"}, "{\"polygons\": 3}", "/polygons"},
        {"a corner of three numbers", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[1,0,0],[0,1]]]}", "/polygons/0/1"},
        {"a corner of strings", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[\"1\",0],[0,1]]]}", "/polygons/0/1/0"},
        {"a start of the wrong type", {"--world", "world.json"}, "{\"start\": \"here\", \"polygons\": []}", "/start"},
        {"two corners", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[1,0]]]}", "at least 3 corners"},
        {"clockwise", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[0,1],[1,0]]]}", "clockwise"},
        {"not convex", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[4,0],[1,1],[0,4]]]}", "clockwise"},
        {"a star", {"--world", "world.json"},
         "{\"polygons\": [[[0,10],[-6,-8],[9,3],[-9,3],[6,-8]]]}", "convex"},
        {"repeated corner", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[0,0],[1,0],[0,1]]]}", "same point"},
        {"beyond the range", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[10001,0],[0,1]]]}", "outside"},
        {"not finite", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[1e999,0],[0,1]]]}", "outside"},
        {"size too small", {"--size", "63x100"}, nullptr, "outside 64 to 4096"},
        {"size too large", {"--size", "100x4097"}, nullptr, "outside 64 to 4096"},
        {"size malformed", {"--size", "100"}, nullptr, "WxH"},
        {"negative seed", {"--seed", "-1"}, nullptr, "-1 is outside 0 to 4294967295"},
        {"seed with letters", {"--seed", "7a"}, nullptr, "'7a' is not a whole number"},
        {"seed too large", {"--seed", "99999999999"}, nullptr, "outside 0 to 4294967295"},
        {"seed with world", {"--seed", "3", "--world", "world.json"}, "{\"polygons\": []}", "together"},
        {"start malformed", {"--start", "10"}, nullptr, "X,Y"},
        {"goal out of range", {"--goal", "0,20000"}, nullptr, "outside"},
        {"cursor not a number", {"--cursor", "a,b"}, nullptr, "not a number"},
        {"cursor between pixels", {"--cursor", "1.5,2"}, nullptr, "whole pixels"},
        {"unknown flag", {"--colour", "red"}, nullptr, "unknown option"},
        {"missing value", {"--seed"}, nullptr, "needs a value"},
        {"flag twice", {"--seed", "1", "--seed", "2"}, nullptr, "twice"},
        {"no threads", {"--threads", "0"}, nullptr, "outside 1 to 1024"},
        {"too many threads", {"--threads", "1025"}, nullptr, "outside 1 to 1024"},
        {"negative threads", {"--threads", "-2"}, nullptr, "-2 is outside 1 to 1024"},
        {"threads not a number", {"--threads", "all"}, nullptr, "not a whole number"},
        {"regenerations of a world file", {"--regenerations", "2", "--world", "world.json"}, "{\"polygons\": []}",
         "--world and --regenerations cannot be given together"},
        {"negative regenerations", {"--regenerations", "-1"}, nullptr, "outside 0 to 100000"},
        {"an unknown overlay", {"--overlay", "greedy"}, nullptr, "not an overlay"},
        {"a study of no worlds", {"--study", "0"}, nullptr, "outside 1 to"},
        {"a study of a negative count", {"--study", "-5"}, nullptr, "-5 is outside 1 to"},
        {"a study of words", {"--study", "many"}, nullptr, "not a whole number"},
        {"an unknown placement", {"--study", "3", "--placement", "anywhere"}, nullptr, "not a placement"},
        {"a study with a picture", {"--study", "3"}, nullptr, "--png cannot be given with --study"},
        {"a placement without a study", {"--placement", "random"}, nullptr, "needs --study"},
        {"a flat polygon", {"--world", "world.json"}, "{\"polygons\": [[[0,0],[1,0],[2,0]]]}", "no area"},
        {"a misspelt key", {"--world", "world.json"}, "{\"strat\": [0, 0], \"polygons\": []}",
         "\"strat\" is not a key"},
        {"a key twice", {"--world", "world.json"}, "{\"goal\": [0, 0], \"polygons\": [], \"goal\": [1, 1]}",
         "\"goal\" is given twice"},
        {"a key twice in a skipped part", {"--world", "world.json"},
         "{\"polygons\": [], \"nodes\": [{\"x\": 1, \"x\": 2}]}", "\"x\" is given twice"},
        {"a first byte of no JSON", {"--world", "world.json"}, "  <world/>", "byte 2 ('<') starts no JSON"},
        {"a world's cursor between pixels", {"--world", "world.json"}, "{\"cursor\": [0.5, 0], \"polygons\": []}",
         "whole pixels"},
        {"a world's size too large", {"--world", "world.json"}, "{\"size\": [5000, 100], \"polygons\": []}",
         "outside 64 to 4096"},
        {"a world's size of fractions", {"--world", "world.json"}, "{\"size\": [100.5, 100], \"polygons\": []}",
         "whole numbers"},
        {"nan", {"--start", "nan,0"}, nullptr, "'nan' is not a number"},
        {"infinity", {"--goal", "0,inf"}, nullptr, "'inf' is not a number"},
        {"hexadecimal", {"--start", "0x10,0"}, nullptr, "'0x10' is not a number"},
        {"hexadecimal seed", {"--seed", "0x10"}, nullptr, "not a whole number"},
        {"a figure without a study", {"--plot", ""}, nullptr, "--plot needs --study"},
        {"an empty world name", {"--world", ""}, nullptr, "--world: the file name is empty"},
        {"an argument after --", {"--seed", "3", "--", "extra"}, nullptr, "unexpected argument 'extra'"},
        {"a walk of negative steps", {"--walk-steps", "-1"}, nullptr, "outside 0 to 10000000"},
        {"a walk in a study", {"--study", "3", "--walk-steps", "2"}, nullptr, "cannot be given with --study"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case: a world.json left by the case before would spoil
        // the exact list of files checked at the end.
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeText("out.png", "old picture");
        writeText("out.json", "old scene");
        if (c.worldText != nullptr) {
            writeText("world.json", c.worldText);
        }
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            // Only an argument equal as a whole to one of these three names is moved into the
            // test's folder; "." becomes the folder itself, which is how a directory is passed as
            // a world. Flags and other values go through as they are.
            args.push_back(arg == "world.json" || arg == "missing.json" || arg == "." ? path(arg) : arg);
        }
        // The outputs come after the case's own arguments, and two cases depend on it. A lone
        // "--seed" is followed by "--png", which must not be taken as its value, and after "--"
        // the word 'extra' is the first argument to be complained about.
        args.insert(args.end(), {"--png", path("out.png"), "--json", path("out.json")});
        const ToolRun result = run(args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
        EXPECT_EQ(readText(path("out.png")), "old picture");
        EXPECT_EQ(readText(path("out.json")), "old scene");
        // The complete list of names, so that a temporary file the tool made and did not remove
        // fails the case as well.
        std::vector<std::string> expected = {"out.json", "out.png"};
        if (c.worldText != nullptr) {
            expected.push_back("world.json");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesInFolder(), expected) << "nothing half-written is left";
    }
}

// A range check that is off by one passes the cases far outside the range; here both sides of a
// limit are tried, and the file must appear on one side only.
TEST_F(SceneToolTest, ValuesAtEachLimitAreTakenAndThoseJustPastRefused)
{
    // Each list needs at least two arguments, since the first two of the taken one name the case
    // in a failure message.
    struct Limit {
        std::vector<std::string> taken;
        std::vector<std::string> refused;
    };
    // The refused value lies just past the taken one: 4294967295 is the largest 32-bit unsigned
    // number and 4294967296 is one more, while coordinates may have fractions, so -10000.001 is
    // already outside. In the last pair "--" with nothing behind it is fine, and one argument
    // behind it is not.
    const Limit limits[] = {
        {{"--size", "64x64"}, {"--size", "63x64"}},
        {{"--size", "4096x64"}, {"--size", "4097x64"}},
        {{"--size", "64x4096"}, {"--size", "64x4097"}},
        {{"--threads", "1"}, {"--threads", "0"}},
        {{"--threads", "1024"}, {"--threads", "1025"}},
        {{"--start", "-10000,10000"}, {"--start", "-10000.001,0"}},
        {{"--goal", "10000,-10000"}, {"--goal", "0,10000.5"}},
        {{"--cursor", "-10000,10000"}, {"--cursor", "10001,0"}},
        {{"--regenerations", "0"}, {"--regenerations", "-1"}},
        {{"--seed", "4294967295"}, {"--seed", "4294967296"}},
        {{"--seed", "3", "--"}, {"--seed", "3", "--", "4"}},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.taken[0] + " " + limit.taken[1]);
        std::vector<std::string> taken = limit.taken;
        std::vector<std::string> refused = limit.refused;
        // The output flag goes in front, not at the end as in the test above: the last pair ends
        // with "--", and a flag after that would be refused as an unexpected argument.
        taken.insert(taken.begin(), {"--json", path("taken.json")});
        const ToolRun yes = run(taken);
        EXPECT_EQ(yes.code, 0) << yes.err;
        EXPECT_TRUE(fs::exists(path("taken.json")));
        // Removed so that the next limit's check for this file cannot be met by the one written
        // here.
        fs::remove(path("taken.json"));
        refused.insert(refused.begin(), {"--json", path("refused.json")});
        const ToolRun no = run(refused);
        EXPECT_EQ(no.code, 2) << no.err;
        EXPECT_FALSE(fs::exists(path("refused.json")));
    }
}

TEST_F(SceneToolTest, AWorldFileOfAnotherSizeAndCursorReadsBackToTheSamePicture)
{
    ASSERT_EQ(run({"--seed", "7", "--size", "1200x900", "--cursor", "100,50", "--goal", "500,-400", "--png",
                   path("made.png"), "--json", path("made.json")})
                  .code,
              0);
    // No size or cursor is given here, so both have to come out of made.json; a reader that
    // ignored them would draw a picture of another width or another cursor.
    ASSERT_EQ(run({"--world", path("made.json"), "--png", path("read.png")}).code, 0);
    const platform::Image made = png(path("made.png"));
    // Checked on its own, because two pictures that both ignored the size would still be equal to
    // each other.
    EXPECT_EQ(made.width, 1200);
    EXPECT_TRUE(testing_support::framesEqual(png(path("read.png")), made, path("read")));
    // A flag given beside the world wins over what the file holds.
    ASSERT_EQ(run({"--world", path("made.json"), "--size", "664x339", "--cursor", "0,0", "--png", path("flags.png")})
                  .code,
              0);
    EXPECT_EQ(png(path("flags.png")).width, 664);
}

// The picture could be written and the scene could not, as its folder does not exist. The old
// picture must survive, so no output may be put in place before all of them are known to be
// writable.
TEST_F(SceneToolTest, AnUnwritableOutputIsRefusedAndLeavesTheOtherAlone)
{
    writeText("out.png", "old picture");
    const ToolRun result = run({"--seed", "3", "--png", path("out.png"), "--json", path("no/such/folder/out.json")});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
    EXPECT_EQ(readText(path("out.png")), "old picture");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"out.png"});
}

TEST_F(SceneToolTest, HelpAndVersion)
{
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: tamrel-scene"), std::string::npos);
    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the name.
    EXPECT_EQ(version.out.rfind("tamrel-scene ", 0), 0u);
}

// The first run makes a world from a seed and writes it; the second knows it only from that file.
// Whatever the file lost or rounded would show as another graph, route or frame.
TEST_F(SceneToolTest, AWorldWrittenAsJsonReadsBackToTheSameGraphAndFrame)
{
    for (const char* seed : {"5", "77"}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(run({"--seed", seed, "--start", "-150.5,20.25", "--cursor", "12,-7", "--png", path("a.png"),
                       "--json", path("a.json")})
                      .code,
                  0);
        // a.json also holds what was computed, such as nodes, links and routes. The reader passes
        // over these, and the second run works them out again from the polygons, start and goal.
        ASSERT_EQ(run({"--world", path("a.json"), "--png", path("b.png"), "--json", path("b.json")})
                      .code,
                  0);
        const json first = json::parse(readText(path("a.json")));
        const json second = json::parse(readText(path("b.json")));
        // The values are compared as parsed JSON, so numbers must be exactly equal, without a
        // tolerance. The seed is left out of this list because it does differ: a world read from a
        // file has none.
        for (const char* key : {"size", "start", "goal", "cursor", "polygons", "nodes", "links", "route",
                                "routeLength", "shortest"}) {
            EXPECT_EQ(first[key], second[key]) << key;
        }
        EXPECT_EQ(first["seed"], std::stoi(seed));
        EXPECT_TRUE(second["seed"].is_null());
        EXPECT_TRUE(testing_support::framesEqual(png(path("b.png")), png(path("a.png")), path("roundtrip")));
    }
}

// The same world is made twice, once by pressing buttons and clicking in a played session and once
// by the tool's flags, and the two frames must agree.
TEST_F(SceneToolTest, ItDrawsTheFrameTheProgramPresents)
{
    struct Case {
        unsigned seed;
        int regenerations;
        int startX, startY, goalX, goalY, cursorX, cursorY;
    };
    const Case cases[] = {{7, 0, -200, 0, 200, 0, 0, 0},
                          {12345, 2, -250, 40, 180, -60, 30, 30},
                          {99, 1, 10, 100, -10, -100, -300, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        // The loop plays several sessions within one test, and the fixture resets the globals only
        // around the whole test.
        testing_support::resetProgramState();
        testing_support::ShellSession session;
        // "Check Tamrel" does not seed again: seeded here, its first press
        // makes the world of this seed, and every further press the next.
        session.then([&] {
            seedRandom(c.seed);
            // The bound is inclusive because the first press makes the seed's own world: 0
            // regenerations need one press and 2 need three.
            for (int press = 0; press <= c.regenerations; ++press) {
                PostMessageA(GetDlgItem(g_hDlg, IDC_NEW_OBSTACLES), BM_CLICK, 0, 0);
            }
            // Posted messages wait in the queue in the order they were posted, so the buttons are
            // pressed before the start, the goal and the cursor are set, and the cursor's move
            // comes last.
            PostMessageA(g_hDlg, WM_LBUTTONDOWN, MK_LBUTTON, testing_support::clientPointOf(c.startX, c.startY));
            PostMessageA(g_hDlg, WM_RBUTTONDOWN, MK_RBUTTON, testing_support::clientPointOf(c.goalX, c.goalY));
            PostMessageA(g_hDlg, WM_MOUSEMOVE, 0, testing_support::clientPointOf(c.cursorX, c.cursorY));
        });
        session.then([] { PostMessageA(GetDlgItem(g_hDlg, 2), BM_CLICK, 0, 0); });
        ASSERT_EQ(session.run(), 0);
        const platform::Image programFrame = session.lastFrame();

        // Writes a point as the "X,Y" the flags take, from the same numbers the session clicked
        // on, so that the two sides cannot drift apart.
        const auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
        ASSERT_EQ(run({"--seed", std::to_string(c.seed), "--regenerations", std::to_string(c.regenerations),
                       "--start", point(c.startX, c.startY), "--goal", point(c.goalX, c.goalY), "--cursor",
                       point(c.cursorX, c.cursorY), "--png", path("tool.png")})
                      .code,
                  0);
        EXPECT_TRUE(testing_support::framesEqual(png(path("tool.png")), programFrame, path("program")));
    }
}

// A world file of the polygons given as corner lists.
std::string worldText(const std::vector<std::vector<std::pair<double, double>>>& polygons, const std::string& start,
                      const std::string& goal)
{
    // The start and the goal are given as JSON texts such as "[-300, -5]"; a text that is no JSON
    // makes parse throw.
    json world = {{"start", json::parse(start)}, {"goal", json::parse(goal)}, {"polygons", json::array()}};
    for (const auto& corners : polygons) {
        json polygon = json::array();
        for (const auto& [x, y] : corners) {
            // Two numbers in braces become a JSON array of two, which is the form of a corner in a
            // world file.
            polygon.push_back({x, y});
        }
        world["polygons"].push_back(polygon);
    }
    return world.dump();
}

// Polygons scattered at random, overlapping one another.
std::string crowdedWorld(unsigned seed, int count)
{
    // Two generators are seeded, as the positions below come from std::rand. Both must be set
    // before the first draw, or the same seed would not give the same world again.
    seedRandom(seed);
    std::srand(seed);
    std::vector<std::vector<std::pair<double, double>>> polygons;
    for (int k = 0; k < count; ++k) {
        Poly poly(randRange(3, 6));
        // The remainder runs from 0 to 600, so both coordinates lie between -300 and 300. Nothing
        // keeps the polygons apart, and one may come to lie over the start or the goal.
        shapePolygon(&poly, Vector(std::rand() % 601 - 300, std::rand() % 601 - 300, 0), randRange(5, 80));
        polygons.emplace_back();
        for (int j = 0; j < poly.getCount(); ++j) {
            polygons.back().emplace_back(poly.getVertex(j).getX(), poly.getVertex(j).getY());
        }
    }
    return worldText(polygons, "[-320, 5]", "[310, -7]");
}

// Squares in rows and columns, where many lines run along sides and through
// corners.
std::string squaresWorld(int spacing)
{
    std::vector<std::vector<std::pair<double, double>>> polygons;
    // 11 rows of 11 squares with sides of 10. A spacing of 25 leaves gaps of 15 between them; at a
    // spacing of 10 the right side of one square is exactly the left side of the next, so
    // neighbours share whole sides and corners.
    for (int row = -5; row <= 5; ++row) {
        for (int column = -5; column <= 5; ++column) {
            const double x = column * spacing;
            const double y = row * spacing;
            polygons.push_back({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}});
        }
    }
    return worldText(polygons, "[-300, -5]", "[300, 5]");
}

// The scene's nodes and links are those of the plain builder on the scene's
// own world, every one, in order, with the same costs.
void expectTheGraphOfThePlainBuilder(const json& scene)
{
    testing_support::resetProgramState();
    // The world is read back from the scene's own text, so the plain builder gets the same
    // polygons the tool wrote. The scene must hold a start and a goal: both are used below without
    // a check.
    const world_file::WorldDescription world = world_file::readWorld(scene.dump(), "the written scene");
    world_file::addPolygons(world, g_polys);
    g_start = Vector(world.start->x, world.start->y, 0);
    g_goal = Vector(world.goal->x, world.goal->y, 0);
    buildGraphStraightforward(programWorld(), g_nodes);
    // A failed ASSERT leaves only this function, not the test that called it. The sizes are
    // settled first because the loop indexes the scene's arrays by the builder's node numbers.
    ASSERT_EQ(scene["nodes"].size(), static_cast<std::size_t>(g_nodes.getLength()));
    ASSERT_EQ(scene["links"].size(), static_cast<std::size_t>(g_nodes.getLength()));
    for (int k = 0; k < g_nodes.getLength(); ++k) {
        const json& written = scene["links"][static_cast<std::size_t>(k)];
        // Counts the builder's links of this node and is the index into the written ones. The
        // ASSERT in the loop stops before reading past a list that is too short, and the
        // comparison after it finds one that is too long.
        std::size_t at = 0;
        for (const Adjacency& link : g_nodes.get(k)->linksInOrder()) {
            ASSERT_LT(at, written.size()) << "node " << k << " lacks links";
            EXPECT_EQ(written[at]["target"].get<int>(), link.target) << "node " << k << ", link " << at;
            // Exact equality is meant: the costs should be the same doubles, and the written text
            // should read back to the same bits.
            EXPECT_EQ(written[at]["cost"].get<double>(), link.cost) << "node " << k << ", link " << at;
            ++at;
        }
        EXPECT_EQ(at, written.size()) << "node " << k << " has links too many";
    }
    // The caller goes on to run the tool, so the world and graph built here are taken out of the
    // globals again.
    testing_support::resetProgramState();
}

// The scene made on one thread is held against the plain builder, and those made on 2 and 7
// threads against that one byte for byte. Together this covers both the right graph and its
// independence from how the work was shared out.
TEST_F(SceneToolTest, EveryNumberOfThreadsWritesTheSameScene)
{
    const struct {
        const char* what;
        std::string world;
    } worlds[] = {{"crowded, 40 polygons", crowdedWorld(3, 40)},
                  {"crowded, 120 polygons", crowdedWorld(8, 120)},
                  {"squares 25 apart", squaresWorld(25)},
                  {"squares 10 apart", squaresWorld(10)}};
    for (const auto& world : worlds) {
        SCOPED_TRACE(world.what);
        writeText("world.json", world.world);
        for (const char* threads : {"1", "2", "7"}) {
            // At 700 by 700 the picture reaches 350 units from the origin each way, so the start
            // at -320 and the goal at 310 are inside it.
            const ToolRun result = run({"--world", path("world.json"), "--threads", threads, "--size", "700x700",
                                        "--json", path(std::string("scene") + threads + ".json"), "--png",
                                        path(std::string("scene") + threads + ".png")});
            ASSERT_EQ(result.code, 0) << result.err;
            EXPECT_EQ(result.err, "") << "no progress line off a terminal";
        }
        const std::string one = readText(path("scene1.json"));
        expectTheGraphOfThePlainBuilder(json::parse(one));
        for (const char* threads : {"2", "7"}) {
            EXPECT_EQ(readText(path(std::string("scene") + threads + ".json")), one) << threads << " threads";
            EXPECT_TRUE(testing_support::framesEqual(png(path(std::string("scene") + threads + ".png")),
                                                     png(path("scene1.png")), path("threads")));
        }
    }
    // A program world, from its seed.
    ASSERT_EQ(run({"--seed", "11", "--threads", "1", "--json", path("seed1.json")}).code, 0);
    ASSERT_EQ(run({"--seed", "11", "--threads", "7", "--json", path("seed7.json")}).code, 0);
    EXPECT_EQ(readText(path("seed7.json")), readText(path("seed1.json")));
}

// "-" stands for the standard streams, so the world goes in and the scene comes out without a
// file. If the run fails, the output may be no JSON, and parse then ends the test with an
// exception.
json sceneOf(const std::string& world)
{
    std::istringstream in(world);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(scene::runSceneTool({"--world", "-", "--json", "-"}, in, out, err), 0) << err.str();
    return json::parse(out.str());
}

TEST_F(SceneToolTest, TheOverlayDrawsTheShortestRouteOverTheFrame)
{
    writeText("world.json", R"({"start": [-100, 0], "goal": [100, 0],
        "polygons": [[[-50, -50], [50, -50], [50, 50], [-50, 50]], [[-20, 70], [20, 70], [0, 100]]]})");
    ASSERT_EQ(run({"--world", path("world.json"), "--png", path("plain.png")}).code, 0);
    ASSERT_EQ(run({"--world", path("world.json"), "--png", path("overlay.png"), "--overlay", "shortest"}).code, 0);
    const platform::Image plain = png(path("plain.png"));
    const platform::Image overlay = png(path("overlay.png"));
    // The loop below uses one index for both pictures, so they must have the same number of
    // pixels.
    ASSERT_EQ(plain.pixels.size(), overlay.pixels.size());
    // The route steps 50, 100 and 50 pixels along its longer axes, about 200 for a line one pixel
    // wide and about 400 for two. The bound of 300 lies between them, so a line of single width
    // fails.
    std::size_t orange = 0;
    for (std::size_t k = 0; k < plain.pixels.size(); ++k) {
        if (overlay.pixels[k] != plain.pixels[k]) {
            ASSERT_EQ(overlay.pixels[k], OVERLAY_COLOUR) << "pixel " << k << " changed to another colour";
            ++orange;
        }
    }
    // Two pixels wide along 2 * sqrt(50^2 + 50^2) + 100 units of route.
    EXPECT_GT(orange, 300u);
}

// The walk after K steps: only the walk's three colours are drawn over the
// frame; the ring stands on the K-th node of the greedy route (the last one
// once K passes its end), and the next link is drawn while one is left.
TEST_F(SceneToolTest, TheWalkAfterKStepsIsDrawnOverTheFrame)
{
    ASSERT_EQ(run({"--seed", "7", "--png", path("plain.png"), "--json", path("scene.json")}).code, 0);
    const json scene = json::parse(readText(path("scene.json")));
    const std::vector<int> route = scene["route"].get<std::vector<int>>();
    ASSERT_GE(route.size(), 2u);
    const platform::Image plain = png(path("plain.png"));
    const int halfWidth = plain.width / 2;
    const int halfHeight = plain.height / 2;
    const int last = static_cast<int>(route.size()) - 1;
    // Before the first step, after one, at the end and past the end. A route of two nodes makes 1
    // and last the same, which only repeats a check.
    for (const int steps : {0, 1, last, last + 5}) {
        SCOPED_TRACE("after " + std::to_string(steps) + " steps");
        const std::string name = "walk-" + std::to_string(steps) + ".png";
        ASSERT_EQ(run({"--seed", "7", "--png", path(name), "--walk-steps", std::to_string(steps)}).code, 0);
        const platform::Image walk = png(path(name));
        ASSERT_EQ(walk.pixels.size(), plain.pixels.size());
        std::size_t next = 0;
        for (std::size_t k = 0; k < plain.pixels.size(); ++k) {
            if (walk.pixels[k] != plain.pixels[k]) {
                ASSERT_TRUE(walk.pixels[k] == WALK_COLOUR || walk.pixels[k] == WALK_LINK_COLOUR
                            || walk.pixels[k] == WALK_NEXT_COLOUR)
                    << "pixel " << k << " changed to another colour";
            }
            // Counted over all pixels, not only the changed ones, so the check below needs a plain
            // frame without this colour.
            next += walk.pixels[k] == WALK_NEXT_COLOUR ? 1 : 0;
        }
        // Holds in both directions: the next link must be seen while a step is left, and must be
        // gone once the walk stands on the last node.
        EXPECT_EQ(next > 0, steps < last);
        // The ring's rightmost pixel, six units right of the node it stands on.
        const json& node = scene["nodes"][route[static_cast<std::size_t>(std::min(steps, last))]];
        // From world units to pixels: the origin is at the middle and y points up in the world but
        // down in the picture. In a picture of 664 by 339, a node at (-200, 0) gives x = -200 + 6
        // + 332 = 138 and y = 169.
        const int x = static_cast<int>(node["x"].get<double>()) + 6 + halfWidth;
        const int y = halfHeight - static_cast<int>(node["y"].get<double>());
        EXPECT_EQ(walk.at(x, y), WALK_COLOUR) << "no ring at the walk's node";
    }
    EXPECT_EQ(readText(path("walk-" + std::to_string(last) + ".png")),
              readText(path("walk-" + std::to_string(last + 5) + ".png")))
        << "a walk past its end stands at its end";
}

// Splits at CR LF and drops the two characters. "a\r\nb\r\n" gives a and b and leaves from at 6,
// the text's length; without the last CR LF it would stay at 3 of 4 and fail the check. A line
// break within a quoted field would be split as well.
std::vector<std::string> csvLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST_F(SceneToolTest, AStudyPrintsItsSummaryAndWritesItsRowsAndFigure)
{
    const ToolRun result = run({"--study", "25", "--seed", "3", "--csv", path("study.csv"), "--plot", path("study.png")});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("tamrel-scene study: 25 worlds, seeds 3 to 27, program placement"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("reached the goal"), std::string::npos);
    EXPECT_NE(result.out.find("ms a world"), std::string::npos);
    const std::vector<std::string> lines = csvLines(readText(path("study.csv")));
    // One line of headings and one for each of the 25 worlds, whose seeds run from 3 to 3 + 25 - 1
    // = 27.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "seed,start,goal,polygons,nodes,links,outcome,goal reachable,greedy length,shortest length,"
                        "ratio,greedy hops,shortest hops");
    // A point holds a comma: its field is quoted.
    EXPECT_EQ(lines[1].rfind("3,\"-200.0,0.0\",\"200.0,0.0\",", 0), 0u) << lines[1];
    const platform::Image figure = png(path("study.png"));
    EXPECT_EQ(figure.width, 1200);
    EXPECT_EQ(figure.height, 600);
    // A field with a comma is put in quotes, and the quotes already inside it are doubled so that
    // they do not end it.
    EXPECT_EQ(scene::csvField("say \"hi\", twice"), "\"say \"\"hi\"\", twice\"");
}

// The first two studies name no seed, so their match also shows that the tool's own first seed is
// fixed and not drawn anew. The third guards against a study that pays no heed to its seed.
TEST_F(SceneToolTest, TheSameSeedsGiveTheSameStudy)
{
    for (const char* placement : {"program", "random"}) {
        ASSERT_EQ(run({"--study", "40", "--placement", placement, "--csv", path("a.csv")}).code, 0);
        ASSERT_EQ(run({"--study", "40", "--placement", placement, "--csv", path("b.csv")}).code, 0);
        ASSERT_EQ(run({"--study", "40", "--seed", "2", "--placement", placement, "--csv", path("c.csv")}).code, 0);
        EXPECT_EQ(readText(path("a.csv")), readText(path("b.csv"))) << placement;
        EXPECT_NE(readText(path("a.csv")), readText(path("c.csv"))) << placement;
    }
}

TEST_F(SceneToolTest, AnArrivalIsNeverShorterThanTheShortestRoute)
{
    ASSERT_EQ(run({"--study", "300", "--placement", "random", "--csv", path("study.csv")}).code, 0);
    const std::vector<std::string> lines = csvLines(readText(path("study.csv")));
    int arrivals = 0;
    // Starts at 1 to pass over the headings.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        // Past the seed and the two quoted points no field holds a comma.
        std::size_t pastQuote = 0;
        // Each round moves just past the next quote. The start and the goal have two each, so
        // after four rounds the position is behind the goal's closing quote, on the comma that
        // follows, and the substring below starts one further, at the polygon count.
        for (int quote = 0; quote < 4; ++quote) {
            pastQuote = lines[k].find('"', pastQuote) + 1;
        }
        std::vector<std::string> fields;
        std::stringstream stream(lines[k].substr(pastQuote + 1));
        for (std::string field; std::getline(stream, field, ',');) {
            fields.push_back(field);
        }
        // polygons, nodes, links, outcome, goal reachable, greedy, shortest, ratio, hops...
        ASSERT_GE(fields.size(), 10u) << lines[k];
        if (fields[3] != "reached the goal") {
            EXPECT_EQ(fields[7], "") << "no ratio without an arrival: " << lines[k];
            continue;
        }
        ++arrivals;
        EXPECT_EQ(fields[4], "yes");
        const double greedy = std::stod(fields[5]);
        const double shortest = std::stod(fields[6]);
        EXPECT_GE(greedy, shortest) << lines[k];
        EXPECT_GE(std::stod(fields[7]), 1.0) << lines[k];
    }
    // The checks above apply only to worlds where the walk arrived. Without this bound, a study in
    // which hardly any did would pass while testing almost nothing.
    EXPECT_GT(arrivals, 250);
}

// The rows could be written and the figure could not. Neither the rows nor the summary may appear,
// so a study gives all of its outputs or none.
TEST_F(SceneToolTest, AStudyThatCannotWriteItsFigureWritesNothing)
{
    const ToolRun result = run({"--study", "5", "--csv", path("study.csv"), "--plot", path("no/such/folder/plot.png")});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(filesInFolder().empty()) << "nothing is left behind";
}

TEST_F(SceneToolTest, TheShortestRouteGoesAroundTheWall)
{
    // A square between the start and the goal: the best way passes two of its
    // corners, above or below, both 2 * sqrt(50^2 + 50^2) + 100 long.
    const json scene = sceneOf(R"({"start": [-100, 0], "goal": [100, 0],
        "polygons": [[[-50, -50], [50, -50], [50, 50], [-50, 50]]]})");
    ASSERT_FALSE(scene["shortest"].is_null());
    // Two diagonals of about 70.71 and a side of 100, together about 241.42. The small tolerance
    // below allows for rounding in the sum of the three lengths.
    const double expected = 2 * std::sqrt(50.0 * 50 + 50.0 * 50) + 100;
    EXPECT_NEAR(scene["shortest"]["length"].get<double>(), expected, 1e-9);
    // The start, two corners and the goal. The start is node 0, the square's corners take the next
    // four numbers and the goal comes last as node 5.
    EXPECT_EQ(scene["shortest"]["route"].size(), 4u);
    EXPECT_EQ(scene["shortest"]["route"].front(), 0);
    EXPECT_EQ(scene["shortest"]["route"].back(), 5);
    EXPECT_TRUE(scene["routeReachesGoal"].get<bool>());
    EXPECT_GE(scene["routeLength"].get<double>(), scene["shortest"]["length"].get<double>());
}

// The goal lies inside the square, so every straight way to it crosses a side. The missing route
// must be written as null, not as an empty route or a length of 0.
TEST_F(SceneToolTest, AGoalWalledInHasNoShortestRoute)
{
    const json scene = sceneOf(R"({"start": [-100, 0], "goal": [0, 0],
        "polygons": [[[-20, -20], [20, -20], [20, 20], [-20, 20]]]})");
    EXPECT_TRUE(scene["shortest"].is_null());
    EXPECT_FALSE(scene["routeReachesGoal"].get<bool>());
}

TEST_F(SceneToolTest, TheGreedyRouteIsNeverShorterThanTheShortest)
{
    int reached = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::ostringstream out;
        std::ostringstream err;
        std::istringstream in;
        ASSERT_EQ(scene::runSceneTool({"--seed", std::to_string(seed), "--json", "-"}, in, out, err), 0);
        const json scene = json::parse(out.str());
        // A walk that stops short has a length that says nothing about the way to the goal, and it
        // may well be shorter than the shortest route.
        if (!scene["routeReachesGoal"].get<bool>()) {
            continue;
        }
        ++reached;
        ASSERT_FALSE(scene["shortest"].is_null());
        // The two lengths may be summed in different ways over the same links, so a difference in
        // the last digits is let through.
        EXPECT_GE(scene["routeLength"].get<double>(), scene["shortest"]["length"].get<double>() - 1e-9)
            << "seed " << seed;
    }
    // Makes sure that at least one seed got as far as the comparison, since the loop would
    // otherwise pass without checking a length.
    EXPECT_GT(reached, 0);
}

} // namespace
