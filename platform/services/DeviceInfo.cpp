// Reads the machine's facts from Linux: sysinfo for memory (with /proc/meminfo behind it), the DMI
// files for the model, os-release and uname for the system. In a browser, from what the browser tells
// the page: its rounded device memory and its user agent.
#include "platform/services/DeviceInfo.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Log.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#ifndef PARKYARD_VERSION
// Used only when the build passes no version of its own.
#define PARKYARD_VERSION "0.0.0"
#endif

namespace {
// 0 means no override is set.
int gMemoryOverride = 0;

// A file that is missing or unreadable gives an empty string, which DeviceModel takes as "not
// published".
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Reads to the end of the stream without asking for a size first, because files under /proc report
// a size of 0. A file that cannot be opened gives an empty text.
std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a browser that keeps the device's memory to itself is taken to run on: a mid-range phone.
constexpr int kUnreportedBrowserMemoryMB = 2048;

int ReadSystemMemoryMB() {
    if (BrowserPage::kInBrowser) {
        int reported = BrowserPage::ReportedMemoryMB();
        if (reported > 0) return reported;
        Log::Info("Device: the browser does not say how much memory the device has; taking " +
                  std::to_string(kUnreportedBrowserMemoryMB) + " MiB");
        return kUnreportedBrowserMemoryMB;
    }
    struct sysinfo info {};
    if (sysinfo(&info) == 0 && info.totalram > 0) {
        // totalram counts units of mem_unit bytes, so 4194304 units of 4096 bytes come to 16384
        // MiB. Widening to 64 bits before multiplying keeps the product from overflowing where
        // long has 32 bits, and a unit of 0 is taken as one byte.
        uint64_t bytes = static_cast<uint64_t>(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
        return static_cast<int>(bytes / (1024 * 1024));
    }
    // The parser's -1 and a figure of 0 both fall through to the warning.
    int fromFile = DeviceInfo::ParseMemInfoMB(ReadWhole("/proc/meminfo"));
    if (fromFile > 0) return fromFile;
    Log::Warning("Device: the system does not say how much memory it has");
    return 0;
}

// The value of KEY="value" or KEY=value in an os-release text.
std::string OsReleaseValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so asking
        // for NAME does not pick up the PRETTY_NAME line.
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        // Quotes come off only as a matching pair, and the length test keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}
} // namespace

int DeviceInfo::SystemMemoryMB() {
    if (gMemoryOverride > 0) return gMemoryOverride;
    // Read on the first call that finds no override, then kept, so the log lines of a failed read
    // appear once. Clearing an override later returns to this same figure.
    static const int systemMemory = ReadSystemMemoryMB();
    return systemMemory;
}

void DeviceInfo::SetSystemMemoryOverride(int megabytes) {
    gMemoryOverride = megabytes > 0 ? megabytes : 0;
}

int DeviceInfo::ParseMemInfoMB(const std::string& meminfo) {
    std::istringstream lines(meminfo);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // The label "MemTotal:" is 9 characters long; the stream then skips the padding before the
        // number.
        std::istringstream fields(line.substr(9));
        long long kilobytes = -1;
        std::string unit;
        if (!(fields >> kilobytes) || kilobytes < 0) return -1;
        fields >> unit;
        // "MemTotal: 16314536 kB" gives 15932, rounded down. A missing unit is read as kB, while
        // an unknown one is refused, since the figure could be wrong by a large factor.
        if (unit == "kB" || unit.empty()) return static_cast<int>(kilobytes / 1024);
        return -1;
    }
    return -1;
}

std::string DeviceInfo::DeviceModel() {
    if (BrowserPage::kInBrowser) return "web browser";
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    // With one name missing the other stands alone, without a stray space; with both missing the
    // result is empty and the machine type is tried next.
    std::string model = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    if (!model.empty()) return model;
    struct utsname names {};
    if (uname(&names) == 0 && names.machine[0]) return names.machine;
    return "unknown";
}

std::string DeviceInfo::OperatingSystem() {
    if (BrowserPage::kInBrowser) {
        std::string agent = BrowserPage::UserAgent();
        return agent.empty() ? "unknown" : agent;
    }
    // Either half may be missing: the distribution or the kernel is then given alone, and
    // "unknown" only when both are.
    std::string distribution = OsReleaseValue(ReadWhole("/etc/os-release"), "PRETTY_NAME");
    std::string kernel;
    struct utsname names {};
    if (uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release;
    if (distribution.empty()) return kernel.empty() ? "unknown" : kernel;
    return kernel.empty() ? distribution : distribution + ", " + kernel;
}

std::string DeviceInfo::ApplicationVersion() {
    return PARKYARD_VERSION;
}
