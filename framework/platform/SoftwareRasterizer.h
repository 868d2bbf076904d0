// The settings the framework gives Mesa's software rasterizer (llvmpipe), which renders where a
// machine has no GPU driver: a school lab's virtual machines, a remote desktop, a container.
// Internal to the platform layer; the benchmarks read the count they measure it against.
#pragma once

// llvmpipe's rasterizer threads at the most. By default it starts one per processor, which
// for a window of the demos' size costs more processor time than it saves; too few cannot draw
// a maximised or full-screen frame with the room and fog in a tick. scripts/bench measures
// every count and names the one with the least CPU time a tick at 870 x 500 that keeps 100
// ticks a second maximised and filling a 1920 x 1080 screen; this is that count. A machine with
// fewer processors gets one thread a processor, as the driver would give it.
constexpr int kSoftwareRasterizerThreads = 8;

// Sets LP_NUM_THREADS to the count above unless the user set it; before the first GL context
// is made, since the driver reads it then. A hardware driver never reads it.
void UseSoftwareRasterizerDefaults();
