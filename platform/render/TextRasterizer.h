// Turns text into pictures with SDL_ttf and the DejaVu Sans fonts found on the system (or the files
// named by PARKYARD_FONT and PARKYARD_FONT_BOLD, or set here). Needs no window.
#pragma once

#include "platform/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

enum class TextLineAlign { Left, Center, Right };

class TextRasterizer {
public:
    TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;
    ~TextRasterizer();

    // Overrides the font files; empty keeps the current choice.
    void SetFontPaths(const std::string& regular, const std::string& bold);

    // White text with coverage in alpha, lines broken at '\n' and, when wrapWidth > 0, at word
    // boundaries to fit wrapWidth pixels. nullptr for empty text or when no font can be opened
    // (logged once). The caller frees the surface with SDL_FreeSurface.
    SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                        TextLineAlign align);
    // The same as a picture of its own, for code that paints text into its pictures; nullptr as above.
    std::shared_ptr<Texture2D> RenderTexture(const std::string& name, const std::string& text, int pixelSize,
                                             bool bold, int wrapWidth, TextLineAlign align);

    // The first of the usual system locations that holds the font, or "" when none does.
    static std::string FindSystemFont(bool bold);

private:
    TTF_Font* FontFor(int pixelSize, bool bold);
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ready_ = false;
    bool reportedMissing_ = false;
};
