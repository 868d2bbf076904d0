// The settings the framework gives Mesa's software rasterizer (llvmpipe), which renders where a
// machine has no GPU driver: a school lab's virtual machines, a remote desktop, a container.
// Internal to the platform layer; the benchmarks read the count they measure it against.
#pragma once

// llvmpipe's rasterizer threads. By default it starts one per processor, which for a window
// of the demos' size costs more processor time than it saves. scripts/bench measures every
// count and names the one with the least CPU time a tick at 870 x 500 that keeps 100 ticks a
// second maximised and at full screen on a 1920 x 1080 screen; this is that count.
constexpr const char* kSoftwareRasterizerThreads = "1";

// Sets LP_NUM_THREADS to the count above unless the user set it; before the first GL context
// is made, since the driver reads it then. A hardware driver never reads it.
void UseSoftwareRasterizerDefaults();
