// Text uploads and their eviction.
#include "platform/render/GlTextCache.h"

#include "platform/render/GlTextureCache.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

namespace {
// Rasterises a string once and hands out the same texture until it has gone unused for more than
// 180 frames. Get stamps an entry with the current frame, and EndFrame advances that count and
// sweeps.
constexpr int64_t kKeepFrames = 180;
} // namespace

GlTextCache::~GlTextCache() {
    for (auto& [key, e] : entries_)
        gl.DeleteTextures(1, &e.texture);
}

const GlTextCache::Entry* GlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                           TextLineAlign align) {
    if (text.empty()) return nullptr;
    std::string key = text;
    // Without a separator, "a1" at size 2 and "a" at size 12 would share a key.
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
           std::to_string(static_cast<int>(align));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        if (SDL_Surface* s = text_.Render(text, pixelSize, bold, wrapWidth, align)) {
            SDL_LockSurface(s);
            std::vector<uint8_t> rows(static_cast<size_t>(s->w) * s->h * 4);
            // Surface rows may be padded, so they are packed one by one.
            for (int y = 0; y < s->h; ++y)
                std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                            static_cast<size_t>(s->w) * 4, &rows[static_cast<size_t>(y) * s->w * 4]);
            SDL_UnlockSurface(s);
            entry.texture = GlTextureCache::Upload(rows.data(), s->w, s->h, false, false, true);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
        }
        // Failures are stored too, with texture 0, so they are not retried every frame.
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void GlTextCache::EndFrame() {
    // Sweeps every 60th frame: an entry last used at 10 survives 180 (age 170) and goes at 240.
    if (++frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            gl.DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
