// The layer's programs, vertex array and stream buffer, and the draws through them.
#include "Renderer.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "Shaders.h"

namespace gl11 {

namespace {

// The fragment program a draw state needs: the state its fragments test, fixed at compile time.
ShaderChoice ChoiceOf(const DrawState& s) {
    ShaderChoice c;
    if (s.texture) {
        c.envMode = s.envMode;
        c.textureHasColor = (s.envMode == GL_BLEND || s.envMode == GL_REPLACE) && s.textureHasColor;
        c.textureHasAlpha = s.envMode == GL_REPLACE && s.textureHasAlpha;
    }
    c.fogMode = s.fogMode;
    c.twoSide = s.twoSide;
    c.alphaFunc = s.alphaFunc;
    return c;
}

// Whether GLES took a shader or a program (status: its compile or link status); if not, says
// why on standard error, `what` naming what it refused.
template <class GetIv, class GetLog>
bool Took(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const char* what) {
    GLint ok = GL_FALSE;
    getIv(object, status, &ok);
    if (ok == GL_TRUE)
        return true;
    char log[1024] = "";
    getLog(object, sizeof log, nullptr, log);
    std::fprintf(stderr, "gl11: GLES refused %s: %s\n", what, log);
    return false;
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!Took(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
              kind == GL_VERTEX_SHADER ? "the vertex shader" : "the fragment shader")) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool Renderer::Initialise() {
    // The program of OpenGL's initial state now, so that a GLES that refuses the shaders
    // refuses the context.
    return MakeObjects() && Use(ChoiceOf(DrawState{})).program != 0;
}

bool Renderer::MakeObjects() {
    vertexShader_ = Compile(GL_VERTEX_SHADER, kVertexShader);
    if (vertexShader_ == 0)
        return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(i * sizeof(Vec4)));
    }
    return true;
}

void Renderer::Release() {
    for (std::size_t i = 0; i < cached_; ++i)
        glDeleteProgram(programs_[i].program);
    glDeleteShader(vertexShader_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    programs_ = {};
    cached_ = 0;
    current_ = nullptr;
    vertexShader_ = vertexArray_ = buffer_ = 0;
}

void Renderer::Forget() {
    for (std::size_t i = 0; i < cached_; ++i)
        programs_[i].program = 0;
    current_ = nullptr;
    vertexShader_ = vertexArray_ = buffer_ = 0;
}

bool Renderer::Remake() {
    if (!MakeObjects())
        return false;
    for (std::size_t i = 0; i < cached_; ++i) {
        const unsigned long long lastUse = programs_[i].lastUse;
        Build(programs_[i], programs_[i].choice);
        programs_[i].lastUse = lastUse;
    }
    current_ = nullptr;
    glUseProgram(0);
    return true;
}

void Renderer::Rebind() {
    glUseProgram(current_ != nullptr ? current_->program : 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
}

Renderer::Program& Renderer::Use(const ShaderChoice& choice) {
    Program* p = nullptr;
    for (std::size_t i = 0; i < cached_ && p == nullptr; ++i)
        if (programs_[i].choice == choice)
            p = &programs_[i];
    if (p == nullptr) {
        if (cached_ < kPrograms) {
            p = &programs_[cached_++];
        } else {
            p = &programs_[0];
            for (Program& q : programs_)
                if (q.lastUse < p->lastUse)
                    p = &q;
            glDeleteProgram(p->program);
        }
        Build(*p, choice);
        current_ = nullptr;
    }
    if (p != current_) {
        glUseProgram(p->program);
        current_ = p;
    }
    p->lastUse = ++uses_;
    return *p;
}

void Renderer::Build(Program& p, const ShaderChoice& choice) {
    p = Program{};
    p.choice = choice;
    const std::string source = FragmentShader(choice);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.c_str());
    if (fragment == 0)
        return;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader_);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(fragment);
    if (!Took(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
              "to link the shaders")) {
        glDeleteProgram(program);
        return;
    }
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    p.at = {at("uEnvColor"), at("uFogStart"), at("uFogScale"), at("uFogDensity"),
            at("uFogColor"), at("uAlphaRef"), at("uPointSize")};
    p.program = program;
    glUseProgram(program);
    glUniform1i(at("uSampler"), 0);
}

void Renderer::Apply(Program& p, const DrawState& s) {
    const DrawState& old = p.applied;
    const bool all = !p.anyApplied;
    auto changed = [all](const auto& a, const auto& b) { return all || !(a == b); };
    if (changed(s.envColor, old.envColor))
        glUniform4fv(p.at.envColor, 1, s.envColor.data());
    if (changed(s.fogStart, old.fogStart))
        glUniform1f(p.at.fogStart, s.fogStart);
    if (changed(s.fogScale, old.fogScale))
        glUniform1f(p.at.fogScale, s.fogScale);
    if (changed(s.fogDensity, old.fogDensity))
        glUniform1f(p.at.fogDensity, s.fogDensity);
    if (changed(s.fogColor, old.fogColor))
        glUniform4fv(p.at.fogColor, 1, s.fogColor.data());
    if (changed(s.alphaRef, old.alphaRef))
        glUniform1f(p.at.alphaRef, s.alphaRef);
    if (changed(s.pointSize, old.pointSize))
        glUniform1f(p.at.pointSize, s.pointSize);
    p.applied = s;
    p.anyApplied = true;
}

void Renderer::Draw(GLenum mode, const std::vector<GpuVertex>& vertices, const DrawState& state) {
    if (vertexShader_ == 0 || vertices.empty())
        return;
    Program& p = Use(ChoiceOf(state));
    if (p.program == 0)
        return;
    Apply(p, state);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace gl11
