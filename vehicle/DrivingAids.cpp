// Reading and storing the aid switches.
#include "vehicle/DrivingAids.h"

#include "core/ProgressKeys.h"

#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"

#include <set>
#include <string>

namespace DrivingAids {

bool SensorsOn() {
    return IsOn(keys::AidSensors);
}

bool GuidesOn() {
    return IsOn(keys::AidGuides);
}

bool CameraPullOn() {
    return IsOn(keys::AidCameraPull);
}

bool IsOn(const char* key) {
    int32_t value = ProgressStore::GetInt(key, 1);
    if (value == 0 || value == 1) return value == 1;
    // read every frame: say it once, not sixty times a second
    static std::set<std::string> reported;
    std::string what = std::string(key) + "=" + std::to_string(value);
    if (reported.insert(what).second)
        Log::Warning("Settings: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                     ", which is neither 0 nor 1; the aid stays on");
    return true;
}

void Set(const char* key, bool on) {
    ProgressStore::SetInt(key, on ? 1 : 0);
}

} // namespace DrivingAids
