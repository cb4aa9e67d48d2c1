// Quality levels and what each costs the renderer. Level 3 is the picture the game was tuned on;
// levels 0-2 are for phones and software renderers, 4-5 for desktop GPUs.
#include "platform/render/QualitySettings.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <iterator>

namespace {
// Level 0 skips the shadow pass entirely: on a software renderer that pass and the fragments far
// away cost more than everything else in the yard together. It also shades the 3D view plainly and
// at a lower resolution, stretched to the window: a software renderer's time goes on pixels, and the
// interface over the view stays sharp. Its meshes may stray from their shapes by a few pixels:
// what is left of its frame time goes on vertices, and cars close by keep their rounded bodies.
const QualityLevel kLevels[] = {
    {0, false, 0.75f, 0, 90.0f, 0.5f, true, 2.0f}, // Very Low
    {1024, false, 0.75f, 0, 130.0f},               // Low
    {2048, true, 1.0f, 0, 180.0f},                 // Medium
    {2048, true, 1.0f, 0, 0.0f},                   // High
    {2048, true, 1.25f, 4, 0.0f},                  // Very High
    {4096, true, 1.5f, 8, 0.0f},                   // Ultra
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
int gLevel = 3;
} // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel() {
    return gLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= kLevelCount) {
        Log::Warning("Render: no quality level " + std::to_string(level));
        return;
    }
    gLevel = level;
}

const QualityLevel& QualitySettings::current() {
    return kLevels[gLevel];
}

const QualityLevel& QualitySettings::Level(int level) {
    return kLevels[std::clamp(level, 0, kLevelCount - 1)];
}

ViewLimits QualitySettings::LimitView(const QualityLevel& level, float cameraFar, bool fog, float fogStart,
                                      float fogEnd) {
    ViewLimits view{cameraFar, fog, fogStart, fogEnd};
    if (level.drawDistance <= 0.0f || level.drawDistance >= cameraFar) return view;
    view.farPlane = level.drawDistance;
    if (!fog || fogEnd > level.drawDistance) {
        float end = fog && fogEnd > 0.0f ? fogEnd : level.drawDistance;
        float startShare = fog ? std::clamp(fogStart / end, 0.0f, 1.0f) : 0.35f;
        view.fog = true;
        view.fogEnd = level.drawDistance;
        view.fogStart = level.drawDistance * startShare;
    }
    return view;
}

int QualitySettings::shadowMapSize() {
    return current().shadowMapSize;
}

bool QualitySettings::softShadows() {
    return current().softShadows;
}
