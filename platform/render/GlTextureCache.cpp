// Texture uploads. Pictures are stored top row first but sampled with v = 0 at the bottom, so rows
// are turned over on the way to GL.
#include "platform/render/GlTextureCache.h"

#include "platform/render/Texture2D.h"
#include "platform/render/TextureRegistry.h"

#include <vector>

// Hands out one GL texture per registered name, copying pixels to GL only when the name is new or
// its source has changed. Get looks the name up in the registry, compares the result with the
// stored entry and calls Upload when they differ; Collect later drops entries the registry has let
// go. The white 1x1 texture made here is the fallback Get returns when there is no picture, so a
// GL context must be current from construction to destruction.
GlTextureCache::GlTextureCache() {
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = Upload(whitePixel, 1, 1, false, true, false);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [name, e] : entries_)
        gl.DeleteTextures(1, &e.texture);
    gl.DeleteTextures(1, &white_);
}

GLuint GlTextureCache::Upload(const uint8_t* rgba, int width, int height, bool mipmaps, bool repeat,
                              bool smooth) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                     mipmaps ? GL_LINEAR_MIPMAP_LINEAR : (smooth ? GL_LINEAR : GL_NEAREST));
    // Must follow TexImage2D, since the smaller levels are computed from level 0.
    if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

GLuint GlTextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    std::shared_ptr<Texture2D> source = TextureRegistry::Find(name);
    if (!source) {
        TextureRegistry::ReportMissing(name);
        return white_;
    }
    auto it = entries_.find(name);
    // The object is compared as well as the version, because a new texture registered under an old
    // name may carry the same version number.
    if (it != entries_.end() && it->second.source.lock() == source && it->second.version == source->version())
        return it->second.texture;
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& e = it->second;
    if (e.texture) gl.DeleteTextures(1, &e.texture);

    int w = source->width(), h = source->height();
    std::vector<uint8_t> flipped(source->pixels().size());
    // With h = 4, row 0 of the copy comes from source row 3 and row 3 from source row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&source->pixels()[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4,
                    &flipped[static_cast<size_t>(y) * w * 4]);
    e.texture = Upload(flipped.data(), w, h, source->filterMode == TextureFilter::Trilinear,
                       source->wrapMode == TextureWrap::Repeat, source->filterMode != TextureFilter::Point);
    e.version = source->version();
    e.source = source;
    return e.texture;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The expired() test is needed because a dead source locks to null, which would equal a
        // null from Find and keep the entry.
        if (it->second.source.expired() || TextureRegistry::Find(it->first) != it->second.source.lock()) {
            gl.DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
