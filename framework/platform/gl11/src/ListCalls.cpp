// Display lists: glGenLists, glNewList, glEndList, glCallList, glDeleteLists and glIsList.
// Every call of the layer that OpenGL compiles into a list is recorded by Do() (Context.h).
#include "Context.h"

using namespace gl11;

GLuint lglGenLists(GLsizei range) {
    return Now(GLuint{0}, [=](Context& c) -> GLuint {
        if (range < 0) {
            c.Error(GL_INVALID_VALUE);
            return 0;
        }
        // A range of 0 is not an error: it returns 0 and reserves no names.
        return range == 0 ? 0 : c.lists.Generate(range);
    });
}

void lglNewList(GLuint list, GLenum mode) {
    Now([=](Context& c) {
        if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)
            return c.Error(GL_INVALID_ENUM);
        if (list == 0)
            return c.Error(GL_INVALID_VALUE);
        // Lists do not nest while being compiled: a second glNewList before glEndList is an error
        // and leaves the open list as it is.
        if (c.lists.Compiling())
            return c.Error(GL_INVALID_OPERATION);
        c.lists.Start(list, mode);
    });
}

void lglEndList() {
    Now([](Context& c) {
        if (!c.lists.Compiling())
            return c.Error(GL_INVALID_OPERATION);
        c.lists.Finish();
    });
}

void lglCallList(GLuint list) {
    Do(
        [=](Context& c) {
            const std::vector<Command>* commands = c.lists.Find(list);
            // An unknown list is ignored without an error. The depth limit also ends a list that
            // calls itself, which would otherwise recurse until the stack ran out.
            if (commands == nullptr || c.lists.depth >= DisplayLists::kMaxNesting)
                return;
            ++c.lists.depth;
            for (const Command& command : *commands) {
                // Whether a command is allowed is decided at replay, since the list may be called
                // between glBegin and glEnd or may contain glBegin itself. A refused command
                // raises an error and the rest still run.
                if (command.outsideBeginEnd && c.insideBeginEnd)
                    c.Error(GL_INVALID_OPERATION);
                else
                    command.run(c);
            }
            --c.lists.depth;
        },
        kAnywhere);
}

void lglDeleteLists(GLuint list, GLsizei range) {
    Now([=](Context& c) {
        if (range < 0)
            return c.Error(GL_INVALID_VALUE);
        c.lists.Delete(list, range);
    });
}

GLboolean lglIsList(GLuint list) {
    return Now(GLboolean{GL_FALSE},
               [=](Context& c) -> GLboolean { return c.lists.IsList(list) ? GL_TRUE : GL_FALSE; });
}
