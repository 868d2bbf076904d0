// The GL fault switch, a test seam kept in the platform state: tests set it with SetGlFaults, a
// run from outside with the environment variable LUMORA_GL_FAULTS; the portable GL calls read
// it.
#include <cstdlib>
#include <cstring>

#include "Gl.h"
#include "PlatformState.h"

namespace {

GlFaults FaultsFromEnvironment() {
    GlFaults faults;
    if (const char* list = std::getenv("LUMORA_GL_FAULTS")) {
        faults.SetPixelFormat = std::strstr(list, "pixelformat") != nullptr;
        faults.CreateContext = std::strstr(list, "context") != nullptr;
        faults.MakeCurrent = std::strstr(list, "current") != nullptr;
    }
    return faults;
}

GlFaults& Faults() {
    std::optional<GlFaults>& faults = Platform().glFaults;
    if (!faults)
        faults = FaultsFromEnvironment();
    return *faults;
}

} // namespace

void SetGlFaults(GlFaults faults) {
    Faults() = faults;
}

const GlFaults& ActiveGlFaults() {
    return Faults();
}
