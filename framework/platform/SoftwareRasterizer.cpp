// The software rasterizer's thread count, set for the GL driver the process loads later.
#include "SoftwareRasterizer.h"

#include <algorithm>
#include <string>
#include <thread>

#include "Backend.h"

void UseSoftwareRasterizerDefaults() {
    const unsigned processors = std::thread::hardware_concurrency(); // 0: not known
    const unsigned count = processors == 0
                               ? kSoftwareRasterizerThreads
                               : std::min<unsigned>(kSoftwareRasterizerThreads, processors);
    backend::SetEnvironmentDefault("LP_NUM_THREADS", std::to_string(count).c_str());
}
