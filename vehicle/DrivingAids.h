// The driving aids' switches as the progress store holds them: "AID_SENSORS" (parking sensors),
// "AID_GUIDES" (reverse guide lines) and "AID_CAMERA_PULL" (the follow camera pulls in at walls), each
// 1 on or 0 off, all on by default. The aids read them every frame, so a switch on a run's settings
// panel takes effect at once.
#pragma once

namespace DrivingAids {
bool SensorsOn();
bool GuidesOn();
bool CameraPullOn();
// Whether the aid under `key` is on: 1 on, 0 off, nothing stored on. Any other stored value logs one
// line (once per key and value) and counts as on, the default.
bool IsOn(const char* key);
// Stores the switch under `key` as 1 or 0.
void Set(const char* key, bool on);
} // namespace DrivingAids
