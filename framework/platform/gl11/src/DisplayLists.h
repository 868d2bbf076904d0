// Display lists: the names handed out by glGenLists, kept as ranges so that no range asks for
// memory of its size, and the lists' recorded commands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"

namespace gl11 {

class Context;

// One recorded call. Calls OpenGL forbids between glBegin and glEnd are checked when they run.
struct Command {
    bool outsideBeginEnd;
    std::function<void(Context&)> run;
};

class DisplayLists {
  public:
    static constexpr int kMaxNesting = 64;

    // The first of `range` consecutive unused names, reserved; 0 when there are none.
    GLuint Generate(GLsizei range);
    bool IsList(GLuint name) const;
    void Delete(GLuint first, GLsizei range);

    bool Compiling() const { return compiling_ != 0; }
    bool ExecuteToo() const { return mode_ == GL_COMPILE_AND_EXECUTE; }
    GLuint CompilingName() const { return compiling_; }
    GLenum Mode() const { return mode_; }
    void Start(GLuint name, GLenum mode);
    void Record(Command command) { recording_.push_back(std::move(command)); }
    // Stores the recorded commands as the list, replacing what it held.
    void Finish();

    // The commands of a list, or null for a name without one.
    const std::vector<Command>* Find(GLuint name) const;

    int depth = 0; // lists being called inside each other

  private:
    void Reserve(GLuint first, GLuint last);

    std::map<GLuint, GLuint> reserved_; // first name -> last name, ranges that do not overlap
    std::map<GLuint, std::vector<Command>> lists_;
    GLuint compiling_ = 0;
    GLenum mode_ = GL_COMPILE;
    std::vector<Command> recording_;
};

} // namespace gl11
