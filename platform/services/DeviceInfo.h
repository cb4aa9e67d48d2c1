// Facts about the machine the game runs on: how much memory it has (which picks the first-run
// graphics quality), and the model, system and game version that a feedback mail carries.
#pragma once

#include <string>

class DeviceInfo {
public:
    // Total system memory in megabytes (MiB), read once from the system; the override when one is
    // set. 0 (logged once) when the system does not say.
    static int SystemMemoryMB();
    // Makes SystemMemoryMB answer `megabytes` (a test, or a command-line option); 0 or less goes
    // back to the system's figure.
    static void SetSystemMemoryOverride(int megabytes);

    // "Vendor Product" from the firmware tables where the system publishes them, else the machine
    // type ("x86_64"); never empty.
    static std::string DeviceModel();
    // The distribution's name and the kernel: "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
    static std::string OperatingSystem();
    // The game's version, as the build was told ("0.1.0").
    static std::string ApplicationVersion();

    // The "MemTotal:" line of a /proc/meminfo text, in megabytes; -1 when there is none.
    static int ParseMemInfoMB(const std::string& meminfo);
};
