// The scenes of the layer's test, written once in plain OpenGL 1.1 (Scenes.inc) and compiled
// twice: against the system's GL headers, for Mesa's own fixed-function pipeline (namespace
// mesa), and against the gl11 layer's (namespace layer).
#pragma once

#include <string>
#include <utility>
#include <vector>

constexpr int kFrameWidth = 291, kFrameHeight = 167; // an odd width: rows of RGB need packing

// An RGBA image, top row first, as kostka hands its textures to gluBuild2DMipmaps.
struct TestImage {
    int width, height;
    std::vector<unsigned char> rgba;
};

struct Scene {
    std::string name;
    void (*draw)(const std::vector<TestImage>& textures);
};

// Named values read back through glGet and friends after a fixed sequence of calls.
using StateReport = std::vector<std::pair<std::string, double>>;

#define GL11_SCENES_API                                                                            \
    const std::vector<Scene>& Scenes();                                                            \
    /* The frame as RGB rows, bottom row first, read as the framework reads it. */                 \
    std::vector<unsigned char> ReadFrame();                                                        \
    StateReport QueryState();

namespace mesa {
GL11_SCENES_API
}
namespace layer {
GL11_SCENES_API
}
