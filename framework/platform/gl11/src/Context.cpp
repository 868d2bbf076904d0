// Making, destroying and switching contexts, and the state derived from the matrices.
#include "Context.h"

#include <cstdio>

namespace gl11 {

namespace {

// The one piece of state outside a context: which context is current, on each thread, as
// OpenGL's current context is per thread.
thread_local Context* tCurrent = nullptr;

// glGetString gives null when GLES reports an error, and a std::string must not be built from
// null, so that case becomes an empty string.
std::string GlesString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

} // namespace

Context* Current() {
    return tCurrent;
}

// Reads GLES's limits and strings, so the GLES context must already be current on this thread.
Context::Context() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, lineWidthRange);
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizeRange);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The viewport and scissor box start at the size of the GLES context's surface, not at a
    // constant, so the layer's copies are read from GLES.
    glGetIntegerv(GL_VIEWPORT, gles.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, gles.scissor);
    strings[0] = "the Lumora authors";
    strings[1] = "gl11 on " + GlesString(GL_RENDERER);
    strings[2] = "1.1 Lumora gl11 on " + GlesString(GL_VERSION);
    strings[3] = "GL_EXT_separate_specular_color GL_EXT_rescale_normal GL_EXT_texture_edge_clamp";
    // The layer's images are rows of RGBA, always 4-byte aligned: GLES's unpacking stays at
    // its defaults, and the program's own settings are applied by the layer.
}

// A lost context skips the releases, since they would call GLES for names that went with it.
Context::~Context() {
    if (Live()) {
        renderer.Release();
        textures.Release();
    }
}

void Context::Notice(const std::string& text) {
    // insert reports true only for a text not yet in the set, which keeps a notice raised every
    // frame to one line.
    if (noticed_.insert(text).second)
        std::fprintf(stderr, "gl11: %s\n", text.c_str());
}

// Any mode other than projection or texture gives the modelview stack; no error is raised here.
MatrixStack& Context::Stack(GLenum mode) {
    switch (mode) {
    case GL_PROJECTION:
        return projection;
    case GL_TEXTURE:
        return texture;
    default:
        return modelview;
    }
}

// Recomputes the product and the normal matrix together, and only after MatricesChanged; code that
// alters a matrix without calling it would go on getting the old ones.
const Mat4& Context::ModelviewProjection() {
    if (!derivedValid_) {
        modelviewProjection_ = Multiply(projection.top, modelview.top);
        normals_ = NormalMatrix(modelview.top);
        derivedValid_ = true;
    }
    return modelviewProjection_;
}

const Mat4& Context::Normals() {
    // Called for its side effect: it brings normals_ up to date.
    ModelviewProjection();
    return normals_;
}

// Gathers what a draw depends on; the settings of a feature that is switched off are left at
// DrawState's defaults.
DrawState Context::CurrentDrawState() {
    DrawState s;
    if (switches.texture2D) {
        textures.PrepareToDraw();
        const TextureObject& t = textures.Bound();
        s.texture = t.Complete();
        s.textureName = s.texture ? t.gles : 0;
        s.textureHasColor = t.HasColor();
        s.textureHasAlpha = t.HasAlpha();
        s.envMode = envMode;
        s.envColor = envColor;
    }
    if (switches.fog) {
        s.fogMode = fog.mode;
        s.fogStart = fog.start;
        // The factor for linear fog: start 10 and end 50 give 1/40 = 0.025. Equal ends give 0
        // instead of a division by zero.
        s.fogScale = fog.end != fog.start ? 1 / (fog.end - fog.start) : 0;
        s.fogDensity = fog.density;
        s.fogColor = fog.color;
    }
    s.twoSide = lighting.enabled && lighting.twoSide;
    if (switches.alphaTest) {
        s.alphaFunc = alphaFunc;
        s.alphaRef = alphaRef;
    }
    s.pointSize = pointSize;
    return s;
}

void Context::Draw(GLenum mode, const std::vector<GpuVertex>& vertices, const DrawState& state) {
    // The queue is emptied before the new vertices go in, so primitives keep the order they were
    // given in.
    if (renderer.QueueFull(vertices.size()))
        DrawQueued();
    renderer.Draw(mode, vertices, state);
}

Context* CreateContext() {
    auto* context = new Context;
    // Deleting after a failure still runs the renderer's and textures' Release, as a new context
    // counts as live.
    if (!context->Initialise()) {
        delete context;
        return nullptr;
    }
    return context;
}

void DestroyContext(Context* context) {
    if (context == tCurrent)
        tCurrent = nullptr;
    delete context;
}

void MakeCurrent(Context* context) {
    tCurrent = context;
    // A lost context still becomes current, so its calls can keep state, but nothing is bound in
    // GLES for it.
    if (context != nullptr && context->Live()) {
        context->renderer.Rebind();
        glBindTexture(GL_TEXTURE_2D, context->textures.Bound().gles);
    }
}

Context* CurrentContext() {
    return tCurrent;
}

} // namespace gl11
