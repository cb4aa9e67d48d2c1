// Quality levels and what each costs the renderer.
#include "platform/render/QualitySettings.h"

#include "platform/engine/Log.h"

namespace {
struct Level {
    int shadowMapSize;
    bool soft;
};
const Level kLevels[] = {{1024, false}, {1024, true}, {2048, true}, {2048, true}, {2048, true}, {4096, true}};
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
    if (level < 0 || level >= static_cast<int>(std::size(kLevels))) {
        Log::Warning("Render: no quality level " + std::to_string(level));
        return;
    }
    gLevel = level;
}

int QualitySettings::shadowMapSize() {
    return kLevels[gLevel].shadowMapSize;
}

bool QualitySettings::softShadows() {
    return kLevels[gLevel].soft;
}
