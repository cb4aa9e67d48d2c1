// The settings panel's decisions as plain functions: the volume steps of the minus and plus buttons,
// the engine quality level behind each quality option and what a device's memory allows.
#pragma once

// Plus: v + 0.1 below 0.9, otherwise exactly 1, so the top is always reachable.
float VolumeStepUp(float v);
// Minus: v - 0.1 above 0.1, otherwise exactly 0, so the slider can be silenced.
float VolumeStepDown(float v);

// Option index of the quality drop-down → engine quality level: 1 high → 2, 2 very high → 4,
// 3 ultra → 5; the base option and anything else → 0.
int ActualQualityLevel(int option);

struct MemoryClass {
    int offeredOptions = 0; // options after the base one: 0 none, 1 high, 2 + very high, 3 + ultra
    int firstRunOption = 0; // the option chosen on the first run, an index of the drop-down
};
// By the device's memory in megabytes: up to 1024, up to 2048, up to 4096, above.
MemoryClass MemoryClassOf(int megabytes);
