// The GLES side of drawing: the shader programs that do what the fixed-function pipeline
// does after the vertices are lit (the choice of face colour, texturing with the texture
// environment, the specular colour sum, fog and the alpha test), one for each drawing state
// in use; one vertex array and the stream buffer the queued primitives are sent in, one upload
// for a run of them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"
#include "GlesErrors.h"
#include "Math.h"
#include "Shaders.h"

namespace gl11 {

// A vertex as the shaders take it: transformed, lit and clamped.
struct GpuVertex {
    Vec4 position;       // clip coordinates
    Vec4 front;          // primary colour of the front face
    Vec4 frontSecondary; // specular colour kept separate; w: the fog coordinate
    Vec4 back;
    Vec4 backSecondary;
    Vec4 texCoord; // after the texture matrix
};

// One primitive as GLES draws it.
struct Assembled {
    std::vector<GpuVertex> triangles, lines, points;
};

// What a draw needs beyond its vertices.
struct DrawState {
    bool texture = false;
    GLuint textureName = 0; // GLES's texture it samples, with texture
    GLenum envMode = GL_MODULATE;
    bool textureHasColor = true, textureHasAlpha = true;
    Vec4 envColor{0, 0, 0, 0};
    GLenum fogMode = 0; // 0 for no fog, or GL_LINEAR, GL_EXP, GL_EXP2
    float fogStart = 0, fogScale = 0, fogDensity = 1;
    Vec4 fogColor{0, 0, 0, 0};
    bool twoSide = false;
    GLenum alphaFunc = GL_ALWAYS;
    float alphaRef = 0;
    float pointSize = 1;

    bool operator==(const DrawState& o) const;
};

class Renderer {
  public:
    explicit Renderer(GlesErrors& errors) : errors_(errors) {}
    // False, having said why on standard error, when GLES refuses the shaders.
    bool Initialise();
    void Release();
    // Forgets every GLES name without calling GLES: until Remake, nothing is drawn.
    void Forget();
    // Makes the vertex array, the buffer and every program it had again, on the current GLES
    // context; false as Initialise.
    bool Remake();
    // Binds the program, vertex array and buffer again: after another context was current.
    void Rebind();
    // Queues a draw (mode: GL_POINTS, GL_LINES or GL_TRIANGLES). The queued draws are drawn by
    // Flush, their vertices sent in one upload, and a draw in the mode and state of the one
    // before it is drawn with it as one: a browser's GLES spends a fixed time on every upload
    // and every draw.
    void Draw(GLenum mode, const std::vector<GpuVertex>& vertices, const DrawState& state);
    // Whether the vertices would take the queue past its size: then it is flushed first.
    bool QueueFull(std::size_t vertices) const;
    // Draws what was queued, binding each draw's texture; `bound` is the texture GLES has bound
    // and keeps.
    void Flush(GLuint bound);

  private:
    // The vertex shader, array and buffer.
    void MakeObjects();

    // A program compiled for one choice, with the values its uniforms were last given.
    struct Program {
        ShaderChoice choice;
        GLuint program = 0;  // 0 when GLES refused it: that state draws nothing
        GLuint fragment = 0; // its fragment shader, until GLES is asked whether it linked
        bool checked = false;
        struct Locations {
            GLint envColor, fogStart, fogScale, fogDensity, fogColor, alphaRef, pointSize;
        } at{};
        DrawState applied;
        bool anyApplied = false;
        unsigned long long lastUse = 0;
    };
    // A program is kept for each state a scene draws with; past this many, the one used
    // longest ago makes room.
    static constexpr std::size_t kPrograms = 16;

    // The program of the choice, made current; compiled when it is not cached.
    Program& Use(const ShaderChoice& choice);
    // Compiles and links; GLES is asked whether it linked when it is first drawn with, so that
    // a program is made without waiting for GLES.
    void Build(Program& p, const ShaderChoice& choice);
    // Whether GLES linked it: asked once, and then its uniforms looked up with it current. If
    // not, says why on standard error and deletes it.
    bool Checked(Program& p);
    void Apply(Program& p, const DrawState& state);

    // A draw waiting in the queue: its vertices are queued_[first, first + count).
    struct Queued {
        GLenum mode;
        GLint first;
        GLsizei count;
        DrawState state;
    };
    std::vector<Queued> queue_;
    std::vector<GpuVertex> queued_;

    GlesErrors& errors_;
    GLuint vertexShader_ = 0, vertexArray_ = 0, buffer_ = 0;
    std::array<Program, kPrograms> programs_{};
    std::size_t cached_ = 0;
    Program* current_ = nullptr;
    unsigned long long uses_ = 0;
};

} // namespace gl11
