// Texture objects. The layer keeps its own names, as OpenGL 1.1 lets a program bind any name
// (and use name 0) while WebGL binds only the objects it made, and gives each name its GLES
// texture when it is first bound. Images are stored as RGBA: the components a format lacks are
// those that make GL_MODULATE right (1 for alpha, and for the colour of an alpha image); the
// texture environment corrects the others from the base format. Each level's pixels are kept
// as they were given to GLES (shared with a display list that defines them), so that a fresh
// GLES context after a lost one gets every texture back. The smaller levels gluBuild2DMipmaps
// defines are made from the level above only when a draw first samples them (a texture whose
// filter uses no mipmaps never needs them), or before any level of the texture changes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"
#include "GlesErrors.h"

namespace gl11 {

struct TextureObject {
    GLuint gles = 0;
    using Pixels = std::vector<unsigned char>; // RGBA rows, bottom row first
    struct Level {
        GLsizei width = 0, height = 0;
        std::shared_ptr<Pixels> pixels; // null for a level never defined, or one pending
        bool pending = false;           // to be made from the level above when needed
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
    bool Mipmapped() const { return minFilter != GL_NEAREST && minFilter != GL_LINEAR; }
    bool HasColor() const { return baseFormat != GL_ALPHA; }
    bool HasAlpha() const {
        return baseFormat == GL_ALPHA || baseFormat == GL_LUMINANCE_ALPHA || baseFormat == GL_RGBA;
    }
};

class Textures {
  public:
    explicit Textures(GlesErrors& errors) : errors_(errors) {}
    void Generate(GLsizei n, GLuint* names);
    void Delete(GLsizei n, const GLuint* names);
    // Binds the layer's name, and its GLES texture to GLES's unit 0.
    void Bind(GLuint name);
    // Sets the level of the bound texture, on GLES too.
    void Define(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                std::shared_ptr<TextureObject::Pixels> pixels);
    // Sets level 0 of the bound texture, and the smaller levels down to 1 x 1 as pending.
    void DefineMipmaps(GLint internalFormat, GLsizei width, GLsizei height,
                       std::shared_ptr<TextureObject::Pixels> pixels);
    // Makes the bound texture's pending levels, if its filter samples them.
    void PrepareToDraw();
    // Replaces a rectangle of the bound texture's level, which holds it.
    void Replace(GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                 const TextureObject::Pixels& pixels);
    // Sets the bound texture's filters and wrap modes on GLES.
    void SetParameters();
    bool IsTexture(GLuint name) const { return objects_.count(name) != 0 && name != 0; }
    GLuint BoundName() const { return bound_; }
    // The GLES texture GLES has bound, 0 if none was made.
    GLuint BoundGles() const {
        const auto it = objects_.find(bound_);
        return it != objects_.end() ? it->second.gles : 0;
    }
    // The bound object, its GLES texture made and bound.
    TextureObject& Bound();
    void Release();
    // Forgets the GLES textures without calling GLES; until Remake, no GLES call is made.
    void Forget();
    // Makes every texture again on the current GLES context, with its images and parameters.
    void Remake();

  private:
    void Upload(const TextureObject& object, size_t level) const;
    // Makes the pending levels of the object from the levels above them.
    void MakePending(TextureObject& object);

    GlesErrors& errors_;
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
