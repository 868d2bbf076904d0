// The layer's program, vertex array and stream buffer, and the draws through them.
#include "Renderer.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "Shaders.h"

namespace gl11 {

bool DrawState::operator==(const DrawState& o) const {
    return texture == o.texture && envMode == o.envMode && textureHasColor == o.textureHasColor &&
           textureHasAlpha == o.textureHasAlpha && envColor == o.envColor && fogMode == o.fogMode &&
           fogStart == o.fogStart && fogScale == o.fogScale && fogDensity == o.fogDensity &&
           fogColor == o.fogColor && twoSide == o.twoSide && alphaFunc == o.alphaFunc &&
           alphaRef == o.alphaRef && pointSize == o.pointSize;
}

namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "gl11: GLES refused the %s shader: %s\n",
                     kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool Renderer::Initialise() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        std::fprintf(stderr, "gl11: GLES refused to link the shaders: %s\n", log);
        Release();
        return false;
    }
    auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
    at_ = {at("uTexture"),    at("uEnvMode"),   at("uTextureHasColor"), at("uTextureHasAlpha"),
           at("uEnvColor"),   at("uFogMode"),   at("uFogStart"),        at("uFogScale"),
           at("uFogDensity"), at("uFogColor"),  at("uTwoSide"),         at("uAlphaFunc"),
           at("uAlphaRef"),   at("uPointSize"), at("uSampler")};
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    Rebind();
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(i * sizeof(Vec4)));
    }
    glUniform1i(at_.sampler, 0);
    return true;
}

void Renderer::Release() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    program_ = vertexArray_ = buffer_ = 0;
}

void Renderer::Rebind() {
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::Apply(const DrawState& s) {
    const DrawState& old = applied_;
    const bool all = !anyApplied_;
    auto changed = [all](const auto& a, const auto& b) { return all || !(a == b); };
    if (changed(s.texture, old.texture))
        glUniform1i(at_.texture, s.texture);
    if (changed(s.envMode, old.envMode))
        glUniform1i(at_.envMode, static_cast<GLint>(s.envMode));
    if (changed(s.textureHasColor, old.textureHasColor))
        glUniform1i(at_.textureHasColor, s.textureHasColor);
    if (changed(s.textureHasAlpha, old.textureHasAlpha))
        glUniform1i(at_.textureHasAlpha, s.textureHasAlpha);
    if (changed(s.envColor, old.envColor))
        glUniform4fv(at_.envColor, 1, s.envColor.data());
    if (changed(s.fogMode, old.fogMode))
        glUniform1i(at_.fogMode, static_cast<GLint>(s.fogMode));
    if (changed(s.fogStart, old.fogStart))
        glUniform1f(at_.fogStart, s.fogStart);
    if (changed(s.fogScale, old.fogScale))
        glUniform1f(at_.fogScale, s.fogScale);
    if (changed(s.fogDensity, old.fogDensity))
        glUniform1f(at_.fogDensity, s.fogDensity);
    if (changed(s.fogColor, old.fogColor))
        glUniform4fv(at_.fogColor, 1, s.fogColor.data());
    if (changed(s.twoSide, old.twoSide))
        glUniform1i(at_.twoSide, s.twoSide);
    if (changed(s.alphaFunc, old.alphaFunc))
        glUniform1i(at_.alphaFunc, static_cast<GLint>(s.alphaFunc));
    if (changed(s.alphaRef, old.alphaRef))
        glUniform1f(at_.alphaRef, s.alphaRef);
    if (changed(s.pointSize, old.pointSize))
        glUniform1f(at_.pointSize, s.pointSize);
    applied_ = s;
    anyApplied_ = true;
}

void Renderer::Draw(GLenum mode, const std::vector<GpuVertex>& vertices, const DrawState& state) {
    if (program_ == 0 || vertices.empty())
        return;
    Apply(state);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace gl11
