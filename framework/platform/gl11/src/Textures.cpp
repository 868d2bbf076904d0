// Texture names, their GLES objects, their images and their completeness.
#include "Textures.h"

#include <algorithm>
#include <cstring>

#include "Mipmaps.h"

namespace gl11 {

// Keeps a record of each texture's images and parameters and copies it to GLES while live_ is set,
// so textures outlast the context. GLES calls act on whatever texture GLES has bound, so the
// methods first go through Bound(), which makes a missing GLES texture. Define and Replace store
// pixels before uploading them, and MakePending fills in postponed mipmaps first. After a lost
// context, Forget drops the GLES names and Remake rebuilds everything from the record.
bool TextureObject::Complete() const {
    if (levels.empty() || levels[0].width <= 0 || levels[0].height <= 0)
        return false;
    if (!Mipmapped())
        return true;
    // Each size halves, rounding down but not below 1, until both are 1: an 8 x 2 base needs 4 x
    // 1, 2 x 1 and 1 x 1. Pending levels count, as their sizes are already set, and levels past 1
    // x 1 are ignored.
    GLsizei w = levels[0].width, h = levels[0].height;
    for (size_t i = 1; w > 1 || h > 1; ++i) {
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        if (i >= levels.size() || levels[i].width != w || levels[i].height != h)
            return false;
    }
    return true;
}

// Names bound without being generated are in names_ too, so they are skipped here. The zero test
// matters once next_ wraps round, as 0 is the default texture.
void Textures::Generate(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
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
        // Rebinding to 0 comes before the erase; otherwise bound_ would keep the deleted name and
        // the next Bound() would create it again.
        if (name == bound_)
            Bind(0);
        auto it = objects_.find(name);
        // A name that was generated but never bound has no object, only its entry in names_.
        if (it != objects_.end()) {
            if (live_)
                glDeleteTextures(1, &it->second.gles);
            objects_.erase(it);
        }
        names_.erase(name);
    }
}

void Textures::Bind(GLuint name) {
    bound_ = name;
    if (name != 0)
        names_.insert(name);
    const GLuint gles = Bound().gles;
    if (live_)
        glBindTexture(GL_TEXTURE_2D, gles);
}

// The lookup creates the object on first use, for name 0 as well. While live_ is false gles stays
// 0, and the record can still be changed.
TextureObject& Textures::Bound() {
    TextureObject& object = objects_[bound_];
    if (object.gles == 0 && live_) {
        glGenTextures(1, &object.gles);
        glBindTexture(GL_TEXTURE_2D, object.gles);
    }
    return object;
}

void Textures::Define(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                      std::shared_ptr<TextureObject::Pixels> pixels) {
    TextureObject& t = Bound();
    // Pending levels must come from the image above as it is now, before this call replaces it.
    MakePending(t);
    if (level == 0) {
        t.baseFormat = BaseFormat(internalFormat);
        t.internalFormat = internalFormat;
    }
    const auto l = static_cast<size_t>(level);
    // Levels skipped over get size 0 x 0 and no pixels, so a mipmapped texture stays incomplete
    // until they are defined.
    if (t.levels.size() <= l)
        t.levels.resize(l + 1);
    t.levels[l] = {width, height, std::move(pixels)};
    if (live_)
        Upload(t, l);
}

void Textures::DefineMipmaps(GLint internalFormat, GLsizei width, GLsizei height,
                             std::shared_ptr<TextureObject::Pixels> pixels) {
    // Every level a draw can sample is defined again (the texture's levels past its smallest
    // are never sampled), so none of the old ones need making.
    TextureObject& t = Bound();
    // Clearing first leaves Define no pending levels to make.
    t.levels.clear();
    Define(0, internalFormat, width, height, std::move(pixels));
    for (size_t level = 1; width > 1 || height > 1; ++level) {
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        t.levels.push_back({width, height, nullptr, true});
    }
}

void Textures::PrepareToDraw() {
    TextureObject& t = Bound();
    if (t.Mipmapped())
        MakePending(t);
}

void Textures::MakePending(TextureObject& t) {
    // Going upwards in level guarantees that the level above already has its pixels when several
    // in a row are pending.
    for (size_t level = 1; level < t.levels.size(); ++level) {
        TextureObject::Level& l = t.levels[level];
        if (!l.pending)
            continue;
        const TextureObject::Level& above = t.levels[level - 1];
        l.pixels = std::make_shared<TextureObject::Pixels>(
            HalveImage(*above.pixels, above.width, above.height));
        l.pending = false;
        if (live_)
            Upload(t, level);
    }
}

void Textures::Replace(GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                       const TextureObject::Pixels& pixels) {
    // Done even for an empty rectangle, and before the write, so smaller levels still derive from
    // the unmodified image.
    MakePending(Bound());
    TextureObject::Level& l = Bound().levels[static_cast<size_t>(level)];
    if (width == 0 || height == 0)
        return;
    // A display list that defines the level keeps the image it was given.
    if (l.pixels.use_count() > 1)
        l.pixels = std::make_shared<TextureObject::Pixels>(*l.pixels);
    const size_t row = static_cast<size_t>(width) * 4;
    // The source rows are packed, while the target rows are l.width pixels apart: in a level 8
    // wide, x = 2 on row 3 starts at byte (3 * 8 + 2) * 4 = 104.
    for (GLsizei r = 0; r < height; ++r)
        std::memcpy(l.pixels->data() + ((static_cast<size_t>(y + r) * l.width) + x) * 4,
                    pixels.data() + static_cast<size_t>(r) * row, row);
    if (live_) {
        glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        errors_.CanFail();
    }
}

void Textures::SetParameters() {
    const TextureObject& t = Bound();
    if (!live_)
        return;
    // GLES has no border colour: GL_CLAMP is drawn as GL_CLAMP_TO_EDGE.
    auto wrap = [](GLenum e) { return static_cast<GLint>(e == GL_CLAMP ? GL_CLAMP_TO_EDGE : e); };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(t.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(t.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(t.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(t.wrapT));
}

// The object must be the one GLES has bound. A level without pixels, undefined or pending, is
// skipped. The storage is RGBA8 whatever internal format was asked for.
void Textures::Upload(const TextureObject& t, size_t level) const {
    const TextureObject::Level& l = t.levels[level];
    if (l.pixels != nullptr) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, l.width, l.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, l.pixels->data());
        errors_.CanFail();
    }
}

void Textures::Release() {
    for (auto& [name, object] : objects_)
        glDeleteTextures(1, &object.gles);
    objects_.clear();
}

// The names belonged to the lost context. Setting them to 0 makes Bound() generate new ones, while
// images, parameters and bound_ are kept.
void Textures::Forget() {
    live_ = false;
    for (auto& [name, object] : objects_)
        object.gles = 0;
}

void Textures::Remake() {
    // Set first, as Bound(), SetParameters() and Bind() leave GLES alone while it is false.
    live_ = true;
    const GLuint bound = bound_;
    for (auto& [name, object] : objects_) {
        // bound_ is borrowed to make each object current in turn. Bound() binds only a texture it
        // has just made, so this relies on Forget having zeroed gles. The final Bind restores the
        // program's binding.
        bound_ = name;
        Bound();
        SetParameters();
        for (size_t level = 0; level < object.levels.size(); ++level)
            Upload(object, level);
    }
    Bind(bound);
}

// The plain numbers 1 to 4 are OpenGL 1.0's component counts, still accepted as internal formats.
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

// Counts the values per pixel in the caller's data, not in the stored images, which have four.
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
