// Whole-file text reading and writing inside the data folder. A write never leaves a torn file: the
// text goes to a temporary file beside the target, reaches the disk, and is then renamed over it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class TextFile {
public:
    // Paths are relative to the data folder or absolute below it (DataFolder::Resolve); others are
    // refused with a log line.

    // The whole text without a leading UTF-8 byte-order mark, or nullopt with a log line naming the
    // file: for anything but a regular file (a FIFO, a device: refused without waiting on it) and for
    // a file longer than `maxBytes`; `why`, when given, then gets the log line's text. The string has
    // kSpareCapacity bytes of room past its end, so JsonReader takes it over without a copy.
    static std::optional<std::string> Read(std::string_view path, size_t maxBytes = kMaxBytes,
                                           std::string* why = nullptr);
    // The same for an absolute path that the program itself put together outside the data folder (a
    // second folder of resources, whose names are checked first); never for a path given from outside.
    static std::optional<std::string> ReadOutsideDataFolder(const std::string& absolutePath,
                                                            size_t maxBytes = kMaxBytes,
                                                            std::string* why = nullptr);
    // Replaces the file's text. If this fails, or the process dies midway, the file holds its old
    // text or the new one, never a mix. The folder must exist. False, with a log line, on failure.
    static bool Write(std::string_view path, std::string_view text);
    // The same for an absolute path that the program itself put together outside the data folder
    // (the progress folder's own files); never for a path given from outside.
    static bool WriteOutsideDataFolder(const std::string& absolutePath, std::string_view text);
    // Whether a regular file is there (false for refused paths, with their log line).
    static bool Exists(std::string_view path);

    static constexpr size_t kSpareCapacity = 64;
    // The longest file read unless the caller says otherwise: four times a maximal driving record.
    static constexpr size_t kMaxBytes = size_t{256} << 20;
};
