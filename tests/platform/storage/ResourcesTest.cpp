// Text resources by name below the data folder's Resources/, and the names that are refused.
#include "platform/storage/Resources.h"

#include "StorageFixture.h"

#include "platform/storage/TextFile.h"

#include <cctype>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// Both.json is written before Both.txt, yet the lookup of "Both" must answer "txt", so neither
// creation order nor the order in the folder decides between two files that share a name.
TEST_F(StorageTest, ResourcesAreFoundByNameWithoutExtension) {
    Spit(folder / "Resources/Top200Names.txt", "Ava\nBen\n");
    Spit(folder / "Resources/VechicleRecordingData/dev/Level_3.json", "{\"data_body\": {}}");
    Spit(folder / "Resources/Both.json", "json");
    Spit(folder / "Resources/Both.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Top200Names").value_or(""), "Ava\nBen\n");
    EXPECT_EQ(Resources::LoadText("VechicleRecordingData/dev/Level_3").value_or(""), "{\"data_body\": {}}");
    EXPECT_EQ(Resources::LoadText("Both").value_or(""), "txt") << "extensions are tried in a fixed order";
    // SetUp clears the log, so this covers the three lookups above: a successful load writes no
    // entry that mentions Resources.
    EXPECT_FALSE(Log::Contains("Resources"));
}

TEST_F(StorageTest, ARecordingWrittenUnderTheDataFolderIsTheResourceReadBack) {
    // TextFile::Write does not create missing folders, so the folder has to exist before the
    // recording is written.
    fs::create_directories(folder / "Resources/VechicleRecordingData/dev");
    // The pieces join to <data folder>/Resources/VechicleRecordingData/dev/Level_12.json. The read
    // below names the same file without the leading Resources/ and without .json, which ties the
    // writer's path to the reader's name.
    std::string path =
        DataFolder::Path() + "/Resources/VechicleRecordingData/" + "dev" + "/Level_" + "12" + ".json";
    ASSERT_TRUE(TextFile::Write(path, "recorded"));
    EXPECT_EQ(
        Resources::LoadText(std::string("VechicleRecordingData/") + "dev" + "/Level_" + "12").value_or(""),
        "recorded");
}

// The records the build generates sit in a second folder: found when the data folder has none, and
// never in place of one the data folder holds (a drive recorded there by hand).
TEST_F(StorageTest, TheFallbackFolderIsSearchedAfterTheDataFolder) {
    TempFolder generated;
    // The fallback folder is shared by the whole process and the fixture does not reset it, so the
    // old value is kept here and put back on the last line. The checks in between are EXPECTs,
    // which do not leave the test early.
    const std::string before = Resources::FallbackFolder();
    Resources::SetFallbackFolder(generated.path());
    Spit(generated / "VechicleRecordingData/dev/Level_4.json", "generated 4");
    // Level_4 exists only in the generated folder and Level_5 in both, with different text, so the
    // answer shows which folder was used.
    Spit(generated / "VechicleRecordingData/dev/Level_5.json", "generated 5");
    Spit(folder / "Resources/VechicleRecordingData/dev/Level_5.json", "recorded 5");
    // Joined unchecked to the generated folder, "VechicleRecordingData/../secret" would lead to
    // this file. Because it exists, an empty answer below comes from the name check and not from a
    // missing file.
    Spit(generated / "secret.txt", "beside the names");
    EXPECT_EQ(Resources::LoadText("VechicleRecordingData/dev/Level_4").value_or(""), "generated 4");
    EXPECT_EQ(Resources::LoadText("VechicleRecordingData/dev/Level_5").value_or(""), "recorded 5");
    EXPECT_EQ(Resources::FindFile("VechicleRecordingData/dev/Level_4").value_or(""),
              generated / "VechicleRecordingData/dev/Level_4.json");
    // the names are checked the same way for both folders
    EXPECT_FALSE(Resources::LoadText("VechicleRecordingData/../secret"));
    EXPECT_FALSE(Resources::LoadText("VechicleRecordingData/dev/Level_6"));
    EXPECT_TRUE(Log::Contains("nor in \"" + generated.path() + "\""));
    Resources::SetFallbackFolder("");
    // Level_4 was found above and its file is still on disk, so an empty answer here shows that
    // the generated folder is no longer searched.
    EXPECT_FALSE(Resources::LoadText("VechicleRecordingData/dev/Level_4"));
    Resources::SetFallbackFolder(before);
}

TEST_F(StorageTest, AMissingResourceIsLoggedAndAnswersNothing) {
    EXPECT_FALSE(Resources::LoadText("VechicleRecordingData/dev/Level_99"));
    EXPECT_TRUE(Log::Contains("Resources: no text resource \"VechicleRecordingData/dev/Level_99\""));
}

TEST_F(StorageTest, ResourceNamesThatLeaveResourcesAreRefused) {
    // Both files are bait. "../secret" and "a/../../secret" would reach secret.txt if they were
    // followed, and "./a/b", "a/./b", "a//b" and "a/b/" would reach a/b.txt if they were tidied up
    // first. Such names have to be refused, not normalised.
    Spit(folder / "secret.txt", "outside Resources");
    Spit(folder / "Resources/a/b.txt", "inside");
    const char* names[] = {"",      "../secret", "a/../../secret", "/etc/hostname", "./a/b",
                           "a/./b", "a//b",      "a/b/",           "a\\b"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Only entries logged from here on count; otherwise the refusal of the first name would
        // satisfy the check for the names after it.
        size_t logStart = Log::Count();
        EXPECT_FALSE(Resources::LoadText(name));
        EXPECT_FALSE(Resources::FindFile(name));
        EXPECT_TRUE(Log::Contains("Resources: refused the name", logStart));
    }
    // The plain spelling still loads, so the refusals above are due to the spelling and not to an
    // unreadable file.
    EXPECT_EQ(Resources::LoadText("a/b").value_or(""), "inside");
}

TEST_F(StorageTest, TheDataFolderIsAbsoluteAndDefaultsToTheAssets) {
    // The current directory belongs to the whole process, so it is restored before the test ends;
    // the temporary folder is deleted afterwards.
    fs::path before = fs::current_path();
    fs::current_path(folder.path());
    // A relative path with a trailing slash must come back absolute and without the slash:
    // "assets/" set from inside the temporary folder reads as <temporary folder>/assets.
    DataFolder::SetPath("assets/");
    EXPECT_EQ(DataFolder::Path(), folder / "assets");
    fs::current_path(before);
    EXPECT_EQ(DataFolder::DefaultPath(), fs::path(PARKYARD_ASSETS_DIR).lexically_normal().string());
}

// The shipped opponent names: sixteen lines split exactly as the matchmaking screen splits them (at
// line feeds and commas, nothing trimmed), each with at least 200 names that can be drawn.
TEST_F(StorageTest, TheShippedNameListHasSixteenLinesOfTwoHundredNames) {
    // SetUp pointed the data folder at an empty temporary folder, so this test switches to the
    // shipped assets. TearDown sets the default again.
    DataFolder::SetPath(PARKYARD_ASSETS_DIR);
    std::optional<std::string> text = Resources::LoadText("Top200Names");
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> rows;
    std::istringstream lines(*text);
    // std::getline yields no extra row for a line feed that ends the last line, but a blank line
    // after it would count as a seventeenth row.
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 16u) << "one line per country, no stray line after the last";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> names;
        std::istringstream parts(rows[i]);
        // Splitting this way loses an empty name after a final comma: "Ava,Ben," gives two names,
        // not three. That is why the end of the line is checked separately, while "Ava,,Ben" does
        // give an empty name that the loop below catches.
        for (std::string name; std::getline(parts, name, ',');)
            names.push_back(name);
        EXPECT_GE(names.size(), 200u) << "line " << i;
        EXPECT_NE(rows[i].back(), ',') << "line " << i << " ends in an empty name";
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << "line " << i << " repeats a name";
        for (const std::string& name : names) {
            EXPECT_FALSE(name.empty()) << "line " << i;
            // The carriage return is in the set because std::getline leaves it at the end of a
            // line that ends in CR LF, where it would become part of the last name.
            EXPECT_EQ(name.find_first_of(" \t\r\""), std::string::npos)
                << "line " << i << ": '" << name << "'";
            // std::isupper is undefined for negative values, which bytes above 127 have where char
            // is signed, hence the cast.
            EXPECT_TRUE(!name.empty() && std::isupper(static_cast<unsigned char>(name[0])))
                << "line " << i << ": '" << name << "'";
        }
    }
}
