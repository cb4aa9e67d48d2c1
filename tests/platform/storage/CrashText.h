// The file texts the crash writer cycles through, so the test can tell a whole version from a torn one.
#pragma once

#include <string>

// Version v: a header line naming v, then a body whose length and letter change with v.
inline std::string CrashFileText(int version) {
    std::string text = "version " + std::to_string(version) + "\n";
    text.append(static_cast<size_t>(100000 + (version % 7) * 50000), static_cast<char>('a' + version % 26));
    text += "\nend " + std::to_string(version) + "\n";
    return text;
}
