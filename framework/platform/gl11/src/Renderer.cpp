// The layer's programs, vertex array and stream buffer, and the draws through them.
#include "Renderer.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "Shaders.h"

namespace gl11 {

namespace {

// The queue holds at most this many vertices (6 MB) before its draws are sent, unless one
// primitive has more.
constexpr std::size_t kQueueVertices = std::size_t{1} << 16;

// The fragment program a draw state needs: the state its fragments test, fixed at compile time.
ShaderChoice ChoiceOf(const DrawState& s) {
    // The default choice has envMode 0 and both texture flags false. An untextured state keeps
    // these, whatever its other texture fields hold, and so shares one program with other
    // untextured states of equal fog, sides and alpha test.
    ShaderChoice c;
    if (s.texture) {
        c.envMode = s.envMode;
        // The shader body reads TEXTURE_COLOR only for blend and replace, and TEXTURE_ALPHA only
        // for replace. A GL_BLEND state with both components gives true and then false, because
        // blending multiplies by the texture's alpha in either case.
        c.textureHasColor = (s.envMode == GL_BLEND || s.envMode == GL_REPLACE) && s.textureHasColor;
        c.textureHasAlpha = s.envMode == GL_REPLACE && s.textureHasAlpha;
    }
    c.fogMode = s.fogMode;
    c.twoSide = s.twoSide;
    c.alphaFunc = s.alphaFunc;
    return c;
}

// A shader compiled; whether GLES took it is asked only of the program it is linked into.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // Without a length array the source must end in a null character. GLES copies the text, so
    // Build may let its string go afterwards.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// What GLES says of a shader or program that it refused, on standard error.
template <class GetLog> void SayWhy(GLuint object, GetLog getLog, const char* what) {
    // Starts empty so that a log GLES leaves unwritten prints nothing; a log longer than the
    // buffer is cut.
    char log[1024] = "";
    getLog(object, sizeof log, nullptr, log);
    if (log[0] != '\0')
        std::fprintf(stderr, "gl11: %s: %s\n", what, log);
}

} // namespace

// Draw joins neighbouring draws on this answer, so every field has to be compared: one left out
// would let a draw be made with the state of the draw before it. A new field of DrawState belongs
// here too.
bool DrawState::operator==(const DrawState& o) const {
    return texture == o.texture && textureName == o.textureName && envMode == o.envMode &&
           textureHasColor == o.textureHasColor && textureHasAlpha == o.textureHasAlpha &&
           envColor == o.envColor && fogMode == o.fogMode && fogStart == o.fogStart &&
           fogScale == o.fogScale && fogDensity == o.fogDensity && fogColor == o.fogColor &&
           twoSide == o.twoSide && alphaFunc == o.alphaFunc && alphaRef == o.alphaRef &&
           pointSize == o.pointSize;
}

bool Renderer::Initialise() {
    // The program of OpenGL's initial state now, so that a GLES that refuses the shaders
    // refuses the context.
    MakeObjects();
    // Use links the program and asks GLES for the result, so a zero program here means the shaders
    // were refused.
    return Use(ChoiceOf(DrawState{})).program != 0;
}

void Renderer::MakeObjects() {
    vertexShader_ = Compile(GL_VERTEX_SHADER, kVertexShader);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // The buffer must be bound before the loop, because glVertexAttribPointer records the buffer
    // bound at that moment. Flush later refills the same buffer name, so these pointers stay
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        // Location i reads the i-th Vec4 of GpuVertex: at 16 bytes each, location 5, the texture
        // coordinates, starts at byte 80 of a 96-byte vertex. The members' order must match the
        // shader's locations.
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(i * sizeof(Vec4)));
    }
}

// Needs the layer's GLES context current. Names that are already 0, as for a refused program, are
// ignored by GLES. Afterwards vertexShader_ is 0, which makes Draw drop what it is given.
void Renderer::Release() {
    for (std::size_t i = 0; i < cached_; ++i) {
        glDeleteProgram(programs_[i].program);
        glDeleteShader(programs_[i].fragment);
    }
    glDeleteShader(vertexShader_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    programs_ = {};
    queue_.clear();
    queued_.clear();
    cached_ = 0;
    current_ = nullptr;
    vertexShader_ = vertexArray_ = buffer_ = 0;
}

// For a context whose names no longer mean anything. cached_ is left alone, unlike in Release, so
// Remake knows how many entries to fill.
void Renderer::Forget() {
    for (std::size_t i = 0; i < cached_; ++i)
        programs_[i].program = 0;
    queue_.clear();
    queued_.clear();
    current_ = nullptr;
    vertexShader_ = vertexArray_ = buffer_ = 0;
}

bool Renderer::Remake() {
    MakeObjects();
    for (std::size_t i = 0; i < cached_; ++i) {
        // Build resets the whole entry, so the time of last use is carried over it to keep the
        // order in which Use evicts.
        const unsigned long long lastUse = programs_[i].lastUse;
        Build(programs_[i], programs_[i].choice);
        programs_[i].lastUse = lastUse;
    }
    // One program asked for is enough to know that GLES takes the shaders; the others are
    // asked when they are first drawn with.
    bool any = false;
    for (std::size_t i = 0; i < cached_ && !any; ++i)
        any = Checked(programs_[i]);
    // Checked leaves the program it accepted current. Clearing both the pointer and GLES's binding
    // keeps them in agreement, and the next Use binds afresh.
    current_ = nullptr;
    glUseProgram(0);
    return any;
}

void Renderer::Rebind() {
    glUseProgram(current_ != nullptr ? current_->program : 0);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array's state, so it is restored
    // separately; Flush uploads to whichever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glActiveTexture(GL_TEXTURE0);
}

Renderer::Program& Renderer::Use(const ShaderChoice& choice) {
    Program* p = nullptr;
    for (std::size_t i = 0; i < cached_ && p == nullptr; ++i)
        if (programs_[i].choice == choice)
            p = &programs_[i];
    if (p == nullptr) {
        // Free slots are filled first. Only when all 16 are taken is the entry with the smallest
        // lastUse given up, and its GLES names must be deleted before Build overwrites them.
        if (cached_ < kPrograms) {
            p = &programs_[cached_++];
        } else {
            p = &programs_[0];
            for (Program& q : programs_)
                if (q.lastUse < p->lastUse)
                    p = &q;
            glDeleteProgram(p->program);
            glDeleteShader(p->fragment);
        }
        Build(*p, choice);
    }
    // Must come before the comparison below. An evicted slot may be the one current_ already
    // points at, and then only Checked makes its new program current.
    Checked(*p);
    if (p != current_) {
        glUseProgram(p->program);
        current_ = p;
    }
    // The counter is raised first, so a program that has been used has at least 1 and larger means
    // more recent.
    p->lastUse = ++uses_;
    return *p;
}

void Renderer::Build(Program& p, const ShaderChoice& choice) {
    p = Program{};
    p.choice = choice;
    const std::string source = FragmentShader(choice);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.c_str());
    p.program = glCreateProgram();
    glAttachShader(p.program, vertexShader_);
    glAttachShader(p.program, fragment);
    glLinkProgram(p.program);
    // Kept only so that Checked can read its log if linking failed; Checked then deletes it.
    p.fragment = fragment;
}

bool Renderer::Checked(Program& p) {
    // The answer is remembered in both cases. A refused program keeps its entry with name 0, so it
    // is neither rebuilt nor reported again at each draw.
    if (p.checked)
        return p.program != 0;
    p.checked = true;
    const GLuint program = p.program;
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::fprintf(stderr, "gl11: GLES refused the layer's shaders\n");
        SayWhy(vertexShader_, glGetShaderInfoLog, "the vertex shader");
        SayWhy(p.fragment, glGetShaderInfoLog, "the fragment shader");
        SayWhy(program, glGetProgramInfoLog, "linking");
    }
    // A shader still attached is only marked for deletion and goes with its program, so a linked
    // program keeps working. The vertex shader is shared by the programs and stays.
    glDeleteShader(p.fragment);
    p.fragment = 0;
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        p.program = 0;
        return false;
    }
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // The order must match the fields of Locations. A uniform the #defines leave out, such as
    // uFogStart without fog, has location -1, which glUniform calls silently ignore, so Apply
    // needs no cases.
    p.at = {at("uEnvColor"), at("uFogStart"), at("uFogScale"), at("uFogDensity"),
            at("uFogColor"), at("uAlphaRef"), at("uPointSize")};
    // glUniform acts on the current program, so it is made current before the sampler is pointed
    // at unit 0, the unit MakeObjects and Rebind select.
    glUseProgram(program);
    current_ = &p;
    glUniform1i(at("uSampler"), 0);
    return true;
}

// The program must be current, as Use leaves it. Uniform values belong to a program, so each entry
// has its own record of what was sent; the first call sends everything because nothing is recorded
// yet.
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
    const auto count = static_cast<GLsizei>(vertices.size());
    // Only the last entry can grow, since its vertices end where the new ones begin. Six vertices
    // and then three in the same state give one entry, first 0 and count 9; two for lines then
    // start at 9. This works only for separate primitives: strips would be joined together.
    if (!queue_.empty() && queue_.back().mode == mode && queue_.back().state == state)
        queue_.back().count += count;
    else
        queue_.push_back({mode, static_cast<GLint>(queued_.size()), count, state});
    queued_.insert(queued_.end(), vertices.begin(), vertices.end());
}

bool Renderer::QueueFull(std::size_t vertices) const {
    // An empty queue is never full, so a primitive above the limit still gets in alone. With 65000
    // vertices queued, 536 more fit exactly and 537 do not.
    return !queued_.empty() && queued_.size() + vertices > kQueueVertices;
}

void Renderer::Flush(GLuint bound) {
    if (queue_.empty())
        return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queued_.size() * sizeof(GpuVertex)),
                 queued_.data(), GL_STREAM_DRAW);
    errors_.CanFail();
    // Follows what GLES really has bound, so draws sharing a texture bind it once. Untextured
    // draws leave the binding as it is.
    GLuint texture = bound;
    for (const Queued& q : queue_) {
        Program& p = Use(ChoiceOf(q.state));
        // A refused program skips its draw, but the vertices of later draws keep their places
        // because first counts from the start of the upload.
        if (p.program == 0)
            continue;
        Apply(p, q.state);
        if (q.state.texture && q.state.textureName != texture) {
            texture = q.state.textureName;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glDrawArrays(q.mode, q.first, q.count);
    }
    // The caller's record of the bound texture holds only if it is put back.
    if (texture != bound)
        glBindTexture(GL_TEXTURE_2D, bound);
    queue_.clear();
    queued_.clear();
}

} // namespace gl11
