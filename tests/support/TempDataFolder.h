// A fresh data folder for one test, made the game's data folder while it lives and removed after, so a
// recording run or a placed record never touches the source tree's assets.
#pragma once

#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDataFolder {
public:
    // Empty, or holding a copy of `copyOf` (a whole assets folder) when given.
    explicit TempDataFolder(const std::string& copyOf = {}) {
        std::string name = (std::filesystem::temp_directory_path() / "parkyard-data-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        root_ = name;
        path_ = root_;
        if (!copyOf.empty()) {
            path_ = root_ / "assets";
            std::filesystem::copy(copyOf, path_, std::filesystem::copy_options::recursive);
        }
        DataFolder::SetPath(path_.string());
    }
    ~TempDataFolder() {
        DataFolder::SetPath(DataFolder::DefaultPath());
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_, path_;
};
