// GL copies of the registry's textures, uploaded on first use and again when a texture changes.
#pragma once

#include "platform/render/GlApi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The GL texture for a registered name; the plain white texture for "" and for missing names
    // (which are reported once).
    GLuint Get(std::string_view name);
    GLuint white() const { return white_; }
    // Frees copies whose texture left the registry; call once per frame.
    void Collect();

    // Uploads RGBA8 rows (row 0 first, so row 0 lands at t = 0) into a new texture.
    static GLuint Upload(const uint8_t* rgba, int width, int height, bool mipmaps, bool repeat, bool smooth);

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
        std::weak_ptr<Texture2D> source;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    GLuint white_ = 0;
};
