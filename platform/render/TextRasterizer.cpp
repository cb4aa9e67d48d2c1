// SDL_ttf behind a small cache of opened fonts, one per size and weight.
#include "platform/render/TextRasterizer.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <SDL_ttf.h>

namespace {
// Turns UTF-8 strings into white RGBA pixels whose alpha carries the glyph shapes. Font paths are
// settled at construction, environment variables before system folders, and can be replaced later.
// Render() gets its font from FontFor(), which opens it on first use and keeps it, and hands back
// a surface the caller must free. RenderTexture() copies that surface into a texture and frees it.
// Failure to start the library, open a font or render ends in a null result.
bool FileExists(const std::string& path) {
    return !path.empty() && std::ifstream(path).good();
}

std::string FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}
} // namespace

TextRasterizer::TextRasterizer() {
    // counted: each rasterizer's TTF_Quit matches its own TTF_Init, so one that goes leaves the
    // library to the others
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
    regularPath_ = FromEnvironment("PARKYARD_FONT");
    if (regularPath_.empty()) regularPath_ = FindSystemFont(false);
    boldPath_ = FromEnvironment("PARKYARD_FONT_BOLD");
    if (boldPath_.empty()) boldPath_ = FindSystemFont(true);
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed before TTF_Quit, which may shut the library down under them.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

void TextRasterizer::SetFontPaths(const std::string& regular, const std::string& bold) {
    if (!regular.empty()) regularPath_ = regular;
    if (!bold.empty()) boldPath_ = bold;
    // Cached fonts belong to the old paths. Clearing the map also drops remembered failures, so
    // the next request tries again and may log again.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    reportedMissing_ = false;
}

std::string TextRasterizer::FindSystemFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/share/fonts/dejavu/",
          "/usr/local/share/fonts/", "/Library/Fonts/", "C:/Windows/Fonts/"}) {
        std::string path = std::string(dir) + file;
        if (FileExists(path)) return path;
    }
    return "";
}

TTF_Font* TextRasterizer::FontFor(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Without a bold file, bold text uses the regular one, cached under its own key.
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    TTF_Font* font = ready_ && !path.empty() ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font && !reportedMissing_) {
        Log::Error("Text: no font to draw with (looked for DejaVu Sans at '" + path +
                   "'; set PARKYARD_FONT to a .ttf file)");
        reportedMissing_ = true;
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null is stored too, so a font that failed to open is not retried on every call.
    fonts_[key] = font;
    return font;
}

SDL_Surface* TextRasterizer::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                    TextLineAlign align) {
    if (text.empty()) return nullptr;
    // Clamping comes before the lookup, so sizes 2 and 4 share one cached font.
    TTF_Font* font = FontFor(std::clamp(pixelSize, 4, 512), bold);
    if (!font) return nullptr;
    // Alignment is state on the shared cached font, so it is set on every call; otherwise the
    // previous text's setting would carry over.
    TTF_SetFontWrappedAlign(font, align == TextLineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextLineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // Width 0 breaks only at newlines. A negative width becomes 0 first, as the unsigned cast
    // would make it huge.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                           static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!rendered) return nullptr;
    // One known layout for the uploader: bytes R, G, B, A in memory order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
}

std::shared_ptr<Texture2D> TextRasterizer::RenderTexture(const std::string& name, const std::string& text,
                                                         int pixelSize, bool bold, int wrapWidth,
                                                         TextLineAlign align) {
    SDL_Surface* surface = Render(text, pixelSize, bold, wrapWidth, align);
    if (!surface) return nullptr;
    auto texture = std::make_shared<Texture2D>(name, surface->w, surface->h);
    std::vector<uint8_t>& out = texture->pixels();
    // Surface rows may be padded, texture rows are not: at width 3 a row is 12 bytes, so with a
    // pitch of 16, row 2 is read from byte 32 and written at byte 24.
    const size_t row = static_cast<size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, row,
                    out.begin() + static_cast<long>(y * row));
    SDL_FreeSurface(surface);
    return texture;
}
