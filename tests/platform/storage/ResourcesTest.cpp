// Text resources by name below the data folder's Resources/, and the names that are refused.
#include "platform/storage/Resources.h"

#include "StorageFixture.h"

#include "platform/storage/TextFile.h"

namespace fs = std::filesystem;

TEST_F(StorageTest, ResourcesAreFoundByNameWithoutExtension) {
    Spit(folder / "Resources/Top200Names.txt", "Ava\nBen\n");
    Spit(folder / "Resources/VechicleRecordingData/dev/Level_3.json", "{\"data_body\": {}}");
    Spit(folder / "Resources/Both.json", "json");
    Spit(folder / "Resources/Both.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Top200Names").value_or(""), "Ava\nBen\n");
    EXPECT_EQ(Resources::LoadText("VechicleRecordingData/dev/Level_3").value_or(""), "{\"data_body\": {}}");
    EXPECT_EQ(Resources::LoadText("Both").value_or(""), "txt") << "extensions are tried in a fixed order";
    EXPECT_FALSE(Log::Contains("Resources"));
}

TEST_F(StorageTest, ARecordingWrittenUnderTheDataFolderIsTheResourceReadBack) {
    fs::create_directories(folder / "Resources/VechicleRecordingData/dev");
    std::string path =
        DataFolder::Path() + "/Resources/VechicleRecordingData/" + "dev" + "/Level_" + "12" + ".json";
    ASSERT_TRUE(TextFile::Write(path, "recorded"));
    EXPECT_EQ(
        Resources::LoadText(std::string("VechicleRecordingData/") + "dev" + "/Level_" + "12").value_or(""),
        "recorded");
}

TEST_F(StorageTest, AMissingResourceIsLoggedAndAnswersNothing) {
    EXPECT_FALSE(Resources::LoadText("VechicleRecordingData/dev/Level_99"));
    EXPECT_TRUE(Log::Contains("Resources: no text resource \"VechicleRecordingData/dev/Level_99\""));
}

TEST_F(StorageTest, ResourceNamesThatLeaveResourcesAreRefused) {
    Spit(folder / "secret.txt", "outside Resources");
    Spit(folder / "Resources/a/b.txt", "inside");
    const char* names[] = {"",      "../secret", "a/../../secret", "/etc/hostname", "./a/b",
                           "a/./b", "a//b",      "a/b/",           "a\\b"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        size_t logStart = Log::Count();
        EXPECT_FALSE(Resources::LoadText(name));
        EXPECT_FALSE(Resources::FindFile(name));
        EXPECT_TRUE(Log::Contains("Resources: refused the name", logStart));
    }
    EXPECT_EQ(Resources::LoadText("a/b").value_or(""), "inside");
}

TEST_F(StorageTest, TheDataFolderIsAbsoluteAndDefaultsToTheAssets) {
    fs::path before = fs::current_path();
    fs::current_path(folder.path());
    DataFolder::SetPath("assets/");
    EXPECT_EQ(DataFolder::Path(), folder / "assets");
    fs::current_path(before);
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path(PARKYARD_ASSETS_DIR).lexically_normal().string());
}
