// The software rasterizer's thread count, set for the GL driver the process loads later.
#include "SoftwareRasterizer.h"

#include "Backend.h"

void UseSoftwareRasterizerDefaults() {
    backend::SetEnvironmentDefault("LP_NUM_THREADS", kSoftwareRasterizerThreads);
}
