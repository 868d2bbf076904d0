// Texture names, their GLES objects and their completeness.
#include "Textures.h"

#include <algorithm>

namespace gl11 {

bool TextureObject::Complete() const {
    if (levels.empty() || levels[0].width <= 0 || levels[0].height <= 0)
        return false;
    const bool mipmapped = minFilter != GL_NEAREST && minFilter != GL_LINEAR;
    if (!mipmapped)
        return true;
    GLsizei w = levels[0].width, h = levels[0].height;
    // Each side halves, rounding down but not below 1, until both are 1: an 8 x 2 base needs 4 x
    // 1, 2 x 1 and 1 x 1. A level never defined is 0 x 0 and fails the match; levels past 1 x 1
    // are ignored.
    for (size_t i = 1; w > 1 || h > 1; ++i) {
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        if (i >= levels.size() || levels[i].width != w || levels[i].height != h)
            return false;
    }
    return true;
}

void Textures::Generate(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        // Skips names the program bound without generating them, and 0 if the counter wraps. After
        // a program binds 1 itself, the first generated name is 2.
        while (names_.count(next_) != 0 || next_ == 0)
            ++next_;
        names[i] = next_;
        names_.insert(next_);
    }
}

void Textures::Delete(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        const GLuint name = names[i];
        if (name == 0)
            continue;
        // Falls back to name 0 before the object is erased, so bound_ never refers to a deleted
        // name.
        if (name == bound_)
            Bind(0);
        auto it = objects_.find(name);
        if (it != objects_.end()) {
            glDeleteTextures(1, &it->second.gles);
            objects_.erase(it);
        }
        names_.erase(name);
    }
}

// bound_ must change first, because Bound() looks the object up by it. The bind here is still
// needed, as Bound() binds only a texture it has just made.
void Textures::Bind(GLuint name) {
    bound_ = name;
    if (name != 0)
        names_.insert(name);
    glBindTexture(GL_TEXTURE_2D, Bound().gles);
}

TextureObject& Textures::Bound() {
    TextureObject& object = objects_[bound_];
    if (object.gles == 0) {
        glGenTextures(1, &object.gles);
        glBindTexture(GL_TEXTURE_2D, object.gles);
    }
    return object;
}

// The names and the binding stay, so a later Bound() makes a fresh object for the same name.
void Textures::Release() {
    for (auto& [name, object] : objects_)
        glDeleteTextures(1, &object.gles);
    objects_.clear();
}

GLenum BaseFormat(GLint internalFormat) {
    switch (internalFormat) {
    case 1:
    case GL_LUMINANCE:
    case GL_LUMINANCE8:
        return GL_LUMINANCE;
    case 2:
    case GL_LUMINANCE_ALPHA:
    case GL_LUMINANCE8_ALPHA8:
        return GL_LUMINANCE_ALPHA;
    case 3:
    case GL_RGB:
    case GL_RGB8:
        return GL_RGB;
    case 4:
    case GL_RGBA:
    case GL_RGBA8:
        return GL_RGBA;
    case GL_ALPHA:
    case GL_ALPHA8:
        return GL_ALPHA;
    default:
        return 0;
    }
}

int Components(GLenum format) {
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    default:
        return 0;
    }
}

} // namespace gl11
