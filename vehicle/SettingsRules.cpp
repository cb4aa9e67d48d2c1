/*
 * Stateless rules built from thresholds and a lookup.
 */
#include "vehicle/SettingsRules.h"

float VolumeStepUp(float v) {
    // The cut-off prevents overshoot: 0.95 gives 1, not 1.05.
    return v < 0.9f ? v + 0.1f : 1.0f;
}

float VolumeStepDown(float v) {
    return v > 0.1f ? v - 0.1f : 0.0f;
}

int ActualQualityLevel(int option) {
    switch (option) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return 0;
    }
}

MemoryClass MemoryClassOf(int megabytes) {
    // Upper bounds are inclusive: 2048 offers one option, 2049 two.
    if (megabytes <= 1024) return {0, 0};
    if (megabytes <= 2048) return {1, 1};
    if (megabytes <= 4096) return {2, 2};
    return {3, 3};
}
