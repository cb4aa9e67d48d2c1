// A temporary folder per test, used as the data folder, with the log cleared and quiet.
#pragma once

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// Owns one uniquely named folder from construction to destruction. Copying is deleted because the
// first copy to be destroyed would remove the folder under the other.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "parkyard-storage-test-XXXXXX").string();
        // mkdtemp overwrites the X's in the pattern in place, so on success the pattern holds the
        // real path. On failure the path stays empty, which SetUp checks.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Spit(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Log::Clear();
        Log::SetEcho(false);
        DataFolder::SetPath(folder.path());
    }
    // Runs before the folder member is destroyed, so the data folder no longer points there when
    // it is deleted.
    void TearDown() override { DataFolder::SetPath(DataFolder::DefaultPath()); }

    TempFolder folder;
};
