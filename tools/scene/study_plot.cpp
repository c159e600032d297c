/*
 * Draws a study's tally as one picture in memory and hands it back as pixels, or gives the reason
 * why it cannot. With PLplot built in, the driver is looked up first, then a stream draws the
 * title, the outcome bars and the ratio histogram into a byte buffer, which is converted once the
 * stream is gone. Without PLplot the same two functions only report that reason, so callers need
 * no conditional code of their own.
 */
#include "tools/scene/study_plot.h"

#ifdef TAMREL_WITH_PLPLOT

#include <plstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace scene {
namespace {

// Drawn into memory, so that the figure is written as every other output is.
constexpr const char* DRIVER = "memcairo";
constexpr int FIGURE_WIDTH = 1200;
constexpr int FIGURE_HEIGHT = 600;
constexpr int HISTOGRAM_BINS = 25;

constexpr const char* CAIRO_DRIVER_MISSING = "PLplot's cairo driver (plplot-driver-cairo) is not installed";

// Colour map 0 entries used here.
enum Colour { BACKGROUND, INK, REACHED, NOWHERE, WALKED_BACK, HISTOGRAM };

// Looks for DRIVER by exact name among the devices PLplot lists.
bool driverPresent()
{
    // plgDevs fills arrays of the caller's, as long as `count` says.
    constexpr int MAX_DRIVERS = 128;
    const char* menuArray[MAX_DRIVERS] = {};
    const char* nameArray[MAX_DRIVERS] = {};
    const char** menus = menuArray;
    const char** names = nameArray;
    // Goes in as the room in the arrays and comes back as the number of devices listed, which
    // bounds the search below.
    int count = MAX_DRIVERS;
    plgDevs(&menus, &names, &count);
    for (int k = 0; k < count; ++k) {
        if (std::strcmp(names[k], DRIVER) == 0) {
            return true;
        }
    }
    return false;
}

void setColours(plstream& pls)
{
    pls.scol0(BACKGROUND, 255, 255, 255);
    pls.scol0(INK, 0, 0, 0);
    pls.scol0(REACHED, 0, 0, 220);
    pls.scol0(NOWHERE, 187, 0, 0);
    pls.scol0(WALKED_BACK, 255, 140, 0);
    pls.scol0(HISTOGRAM, 0, 0, 220);
}

// Each outcome has one unit of the x axis, its bar from 0.2 to 0.8 within it. The three shares are
// of all worlds, not just of the walks that arrived.
void drawOutcomes(plstream& pls, const StudyTally& tally)
{
    // Room above a full bar for its share.
    pls.vpor(0.09, 0.45, 0.19, 0.82);
    // The height of 110 leaves room for the label of a full bar, which stands at 102.5.
    pls.wind(0, 3, 0, 110);
    pls.col0(INK);
    pls.box("bc", 0, 0, "bcnstv", 20, 2);
    pls.lab("", "share of the worlds (%)", "How the greedy walk ends");
    const WalkEnd outcomes[] = {WalkEnd::AtGoal, WalkEnd::NowhereToGo, WalkEnd::WouldWalkBack};
    const int colours[] = {REACHED, NOWHERE, WALKED_BACK};
    for (int k = 0; k < 3; ++k) {
        const long long n = tally.endingAs(outcomes[k]);
        const double share = 100.0 * static_cast<double>(n) / static_cast<double>(tally.worlds());
        PLFLT x[] = {k + 0.2, k + 0.8, k + 0.8, k + 0.2};
        PLFLT y[] = {0, 0, share, share};
        pls.col0(colours[k]);
        pls.fill(4, x, y);
        pls.col0(INK);
        char label[32];
        std::snprintf(label, sizeof label, "%.2f%%", share);
        pls.ptex(k + 0.5, share + 2.5, 1, 0, 0.5, label);
        // The names are long: every other one a line lower.
        pls.mtex("b", k == 1 ? 2.8 : 1.4, (k + 0.5) / 3.0, 0.5, outcomeName(outcomes[k]));
    }
}

// Takes the tally non-const because asking for the ratios sorts them in place. The order is what
// lets the percentile be read by index. With no arrivals, only empty axes are drawn, as there is
// no element to index and no highest bin.
void drawRatios(plstream& pls, StudyTally& tally)
{
    const std::vector<double>& sorted = tally.sortedRatios();
    pls.vpor(0.58, 0.96, 0.19, 0.82);
    char title[64];
    std::snprintf(title, sizeof title, "Length ratio of the %zu walks that arrived", sorted.size());
    if (sorted.empty()) {
        pls.wind(1, 2, 0, 1);
        pls.col0(INK);
        pls.box("bcnst", 0, 0, "bcnstv", 0, 0);
        pls.lab("greedy length / shortest length", "worlds", title);
        return;
    }
    // The range from 1 to the 99th percentile, rounded up to a tenth; the
    // few ratios beyond it are counted in the last bin.
    const PLFLT high = std::max(1.1, std::ceil(10 * sorted[(sorted.size() - 1) * 99 / 100] + 1e-9) / 10);
    // With 200 ratios the percentile is element 199 * 99 / 100 = 197. If that is 1.234, high
    // becomes 1.3 and a bin is 0.012 wide. The floor of 1.1 on high keeps the width above zero
    // even when every walk was as short as possible.
    const PLFLT binWidth = (high - 1.0) / HISTOGRAM_BINS;
    std::vector<PLFLT> counts(HISTOGRAM_BINS, 0);
    for (const PLFLT ratio : sorted) {
        // At a width of 0.012 a ratio of 1.05 gives 4.17, so bin 4, while 2.0 gives bin 83, which
        // the clamp puts in the last one, 24. The clamp also keeps a ratio that rounding left
        // below 1 from giving a negative index.
        const auto bin = static_cast<int>((ratio - 1.0) / binWidth);
        counts[static_cast<std::size_t>(std::clamp(bin, 0, HISTOGRAM_BINS - 1))] += 1;
    }
    const PLFLT most = *std::max_element(counts.begin(), counts.end());
    pls.wind(1.0, high, 0, most * 1.1);
    pls.col0(INK);
    pls.box("bcnst", 0, 0, "bcnstv", 0, 0);
    pls.lab("greedy length / shortest length", "worlds", title);
    char lastBin[64];
    std::snprintf(lastBin, sizeof lastBin, "the last bin holds %.2f and more", high - binWidth);
    pls.mtex("b", 5.2, 1.0, 1.0, lastBin);
    pls.col0(HISTOGRAM);
    for (int k = 0; k < HISTOGRAM_BINS; ++k) {
        const PLFLT left = 1.0 + k * binWidth;
        PLFLT x[] = {left, left + binWidth, left + binWidth, left};
        PLFLT y[] = {0, 0, counts[static_cast<std::size_t>(k)], counts[static_cast<std::size_t>(k)]};
        pls.fill(4, x, y);
    }
}

} // namespace

std::string plottingProblem()
{
    return driverPresent() ? "" : CAIRO_DRIVER_MISSING;
}

std::optional<PixelImage> drawStudy(StudyTally& tally, const std::string& title, std::string& error)
{
    // Without its driver PLplot would ask on the terminal for another one.
    if (!driverPresent()) {
        error = CAIRO_DRIVER_MISSING;
        return std::nullopt;
    }
    // Red, green, blue and alpha a pixel, white where nothing is drawn.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(FIGURE_WIDTH) * FIGURE_HEIGHT * 4, 255);
    {
        // The stream lives in a block of its own: its destructor ends the plot, so drawing is
        // finished before the buffer is read. The buffer is declared outside because PLplot draws
        // into it without owning it.
        plstream pls;
        pls.sdev(DRIVER);
        // Driver, memory and colours are set before init, which opens the device with them.
        pls.smema(FIGURE_WIDTH, FIGURE_HEIGHT, rgba.data());
        setColours(pls);
        pls.init();
        pls.adv(0);
        pls.schr(0, 1.1);
        pls.vpor(0, 1, 0.9, 1);
        pls.wind(0, 1, 0, 1);
        pls.col0(INK);
        pls.mtex("t", -1.5, 0.5, 0.5, title.c_str());
        pls.schr(0, 0.9);
        drawOutcomes(pls, tally);
        drawRatios(pls, tally);
    }
    PixelImage figure{FIGURE_WIDTH, FIGURE_HEIGHT, {}};
    figure.pixels.reserve(static_cast<std::size_t>(FIGURE_WIDTH) * FIGURE_HEIGHT);
    // Four bytes make one pixel; the alpha byte is dropped.
    for (std::size_t k = 0; k < rgba.size(); k += 4) {
        figure.pixels.push_back(RGB(rgba[k], rgba[k + 1], rgba[k + 2]));
    }
    return figure;
}

} // namespace scene

#else

namespace scene {

constexpr const char* NO_PLPLOT = "this build of tamrel-scene draws no plots (it has no PLplot)";

std::string plottingProblem()
{
    return NO_PLPLOT;
}

std::optional<PixelImage> drawStudy(StudyTally&, const std::string&, std::string& error)
{
    error = NO_PLPLOT;
    return std::nullopt;
}

} // namespace scene

#endif
