// A picture held in memory as RGBA8 pixels, made in code or rasterised; the renderer uploads it when
// first drawn and again after Apply(). Row 0 is the top of the picture; texture coordinate v = 0 is
// its bottom, as in every mesh and sprite.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture2D {
public:
    // A transparent black picture; sizes below 1 become 1.
    Texture2D(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Trilinear;

    // Pixels outside the picture read as clear and are not written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Blends c over the pixel by c.a, keeping the pixel's own alpha at least as opaque.
    void BlendPixel(int x, int y, Color c);
    void Fill(Color c);

    // RGBA8, width * height * 4 bytes, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // Marks the pixels changed so the next frame uploads them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};
