// Texture objects. The layer keeps its own names, as OpenGL 1.1 lets a program bind any name
// (and use name 0) while WebGL binds only the objects it made, and gives each name its GLES
// texture when it is first bound. Images are stored as RGBA: the components a format lacks are
// those that make GL_MODULATE right (1 for alpha, and for the colour of an alpha image); the
// texture environment corrects the others from the base format. Each level's pixels are kept
// as they were given to GLES (shared with a display list that defines them), so that a fresh
// GLES context after a lost one gets every texture back.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"

namespace gl11 {

struct TextureObject {
    GLuint gles = 0;
    using Pixels = std::vector<unsigned char>; // RGBA rows, bottom row first
    struct Level {
        GLsizei width = 0, height = 0;
        std::shared_ptr<Pixels> pixels; // null for a level never defined
    };
    std::vector<Level> levels;
    GLenum baseFormat = GL_RGBA; // GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA
    GLint internalFormat = 1;
    GLenum minFilter = GL_NEAREST_MIPMAP_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_REPEAT, wrapT = GL_REPEAT;

    // Whether the filters find every image they need: otherwise texturing is off for it, as
    // OpenGL 1.1 has it (GLES would sample black).
    bool Complete() const;
    bool HasColor() const { return baseFormat != GL_ALPHA; }
    bool HasAlpha() const {
        return baseFormat == GL_ALPHA || baseFormat == GL_LUMINANCE_ALPHA || baseFormat == GL_RGBA;
    }
};

class Textures {
  public:
    void Generate(GLsizei n, GLuint* names);
    void Delete(GLsizei n, const GLuint* names);
    // Binds the layer's name, and its GLES texture to GLES's unit 0.
    void Bind(GLuint name);
    // Sets the level of the bound texture, on GLES too.
    void Define(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                std::shared_ptr<TextureObject::Pixels> pixels);
    // Replaces a rectangle of the bound texture's level, which holds it.
    void Replace(GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                 const TextureObject::Pixels& pixels);
    // Sets the bound texture's filters and wrap modes on GLES.
    void SetParameters();
    bool IsTexture(GLuint name) const { return objects_.count(name) != 0 && name != 0; }
    GLuint BoundName() const { return bound_; }
    // The bound object, its GLES texture made and bound.
    TextureObject& Bound();
    void Release();
    // Forgets the GLES textures without calling GLES; until Remake, no GLES call is made.
    void Forget();
    // Makes every texture again on the current GLES context, with its images and parameters.
    void Remake();

  private:
    void Upload(const TextureObject& object, size_t level) const;

    bool live_ = true;
    std::map<GLuint, TextureObject> objects_;
    std::set<GLuint> names_; // generated or bound
    GLuint bound_ = 0;
    GLuint next_ = 1;
};

// The base format of an internal format of glTexImage2D (1 .. 4 or a named one), or 0.
GLenum BaseFormat(GLint internalFormat);
// The number of components of a pixel format of glTexImage2D and glReadPixels, or 0.
int Components(GLenum format);

} // namespace gl11
