// The application data folder: the assets folder, which holds the level layouts and Resources/.
// Recordings are written below it, so a file written there is the resource read back later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class DataFolder {
public:
    // The folder as an absolute path without a trailing slash; DefaultPath() until SetPath is called.
    static const std::string& Path();
    // Chooses the folder (--assets DIR); a relative folder is taken from the working directory.
    static void SetPath(std::string_view folder);
    // The installed assets beside the program (<prefix>/share/parkyard/assets), else the source tree's.
    static std::string DefaultPath();

    // `path` as an absolute path inside the folder: a relative path is taken from the folder, an
    // absolute one must lie below it. Nullopt, with a log line naming `who`, when it would leave the
    // folder (a ".." part, an absolute path elsewhere) or is empty.
    static std::optional<std::string> Resolve(std::string_view path, std::string_view who);
};
