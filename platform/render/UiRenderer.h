// Draws the interface's quads and text runs over the 3D view, in list order, batching neighbours
// that share a texture into one draw call. Fill methods are cut per pixel, so a radial fill stays
// exact at any size.
#pragma once

#include "platform/render/GlShader.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"

#include <cstdint>
#include <vector>

class UiRenderer {
public:
    UiRenderer(GlTextureCache& textures, GlTextCache& text);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    bool Init();
    void Draw(const std::vector<UiDrawItem>& items, int width, int height, Renderer::FrameStats& stats);

private:
    struct Vertex {
        float x, y; // pixels
        float u, v;
        uint8_t rgba[4];
        float localX, localY; // 0..1 across the unrotated rectangle, y down
        float fill[4];        // method, amount, origin, clockwise
    };
    void AddQuad(const UiQuad& q);
    void AddText(const UiText& t);
    // Appends a rotated rectangle; uv runs (u0, v0) at the top-left to (u1, v1) at the bottom-right.
    void AddRect(GLuint texture, const UiRect& r, Vector2 pivot, float degrees, Color c, Vector4 uv,
                 const float fill[4]);
    void Flush(Renderer::FrameStats& stats);

    GlTextureCache& textures_;
    GlTextCache& text_;
    GlShader whole_; // quads drawn whole
    GlShader cut_;   // quads filled part way
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    size_t bufferCapacity_ = 0;
    std::vector<Vertex> vertices_;
    // A run of neighbours drawn in one call.
    struct Batch {
        GLuint texture;
        bool cut;     // filled part way
        size_t first; // vertex
    };
    std::vector<Batch> batches_;
};
