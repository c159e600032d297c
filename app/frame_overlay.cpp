/*
 * Keeps a single overlay, which stays in force until another replaces it.
 */
#include "app/frame_overlay.h"

namespace {
FrameOverlay g_overlay;
} // namespace

void setFrameOverlay(const FrameOverlay& overlay)
{
    g_overlay = overlay;
}

const FrameOverlay& frameOverlay()
{
    return g_overlay;
}
