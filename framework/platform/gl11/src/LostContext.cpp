// A GLES context lost and a fresh one in its place: the layer holds all a program made (its
// names, the textures' images, the lists, the state), so only GLES's objects are made again.
#include <cstdio>

#include "Context.h"

namespace gl11 {

void Context::Lose() {
    lost_ = true;
    renderer.Forget();
    textures.Forget();
}

bool Context::Restore() {
    if (Live())
        return true;
    // The vertex shader is the first object made: refused, nothing was made.
    if (!renderer.Remake()) {
        std::fprintf(stderr, "gl11: the fresh GLES context refused the layer's shaders: "
                             "nothing is drawn until it is restored again\n");
        return false;
    }
    lost_ = false;
    textures.Remake();
    gles.SetOnGles();
    return true;
}

void ContextLost(Context* context) {
    if (context != nullptr)
        context->Lose();
}

bool ContextRestored(Context* context) {
    return context != nullptr && context->Restore();
}

} // namespace gl11
