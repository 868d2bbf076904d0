// What the frame benchmarks share: the offscreen display, checks on the form made through the
// real factory, the empty frame, a read-back of the frame, and the runner of the timed frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Lumora.h"

namespace bench {

// The client size both demo forms open with, which the frames are measured at.
constexpr int kClientWidth = 870, kClientHeight = 500;

// Opens SDL's offscreen display through the application (SDL_VIDEODRIVER=offscreen unless the
// caller chose another driver); false, with the reason on standard error, when it cannot.
bool OpenDisplay();
// True when the form has its own current GL context and the client size above.
bool FormReady(const TLumora* form);
// The buffer swap of the current window, straight through SDL.
void SwapCurrentWindow();
// Clear colour and depth, then the same end of frame as TLumora::Rysuj: a flush and a swap.
void EmptyFrame();
// The whole last frame as RGBA rows, once the GL has finished it.
std::vector<unsigned char> ReadFrame();

struct Frame {
    std::string name;
    std::function<void()> draw;
};
// Registers one benchmark a frame and runs them as the command line says. Each timed
// iteration is one frame and a glFinish: the offscreen driver's swap is a no-op on its pbuffer,
// where a window's swap would wait for the frame, so every frame is finished before the next.
// Wall-clock time is the figure; the process CPU time (llvmpipe's threads included) comes
// with it.
int RunFrames(int argc, char** argv, const std::vector<Frame>& frames);

} // namespace bench
