// GL textures of rasterised text, one per distinct string, size, weight, wrap width and line
// alignment; kept while drawn and freed a few seconds after their last use. Shared by the interface
// and the 3D text of the scene.
#pragma once

#include "platform/render/GlApi.h"
#include "platform/render/TextRasterizer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class GlTextCache {
public:
    struct Entry {
        GLuint texture = 0; // white text, coverage in alpha, row 0 (the top) at v = 0
        int width = 0;      // pixels
        int height = 0;
        int64_t lastUsed = 0;
    };

    GlTextCache() = default;
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;
    ~GlTextCache();

    // nullptr for empty text or when no font can draw it.
    const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextLineAlign align);
    // Counts a frame and frees entries unused for a while; call once per frame.
    void EndFrame();
    TextRasterizer& rasterizer() { return text_; }

private:
    TextRasterizer text_;
    std::unordered_map<std::string, Entry> entries_;
    int64_t frame_ = 0;
};
