// The developer's record mail from a data folder: no file, no mail; a small record in the body; a
// record too large for a link named by its path instead.
#include "services/EmailUtility.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Each test has its own data folder and reads the outcome from the log, where a link that
// SendEmail opens shows up as "open link:". SetUp clears the log first, as a line left by an
// earlier test could satisfy or break a check.
class EmailUtilityTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    EmailUtility* mail = nullptr;

    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        folder = std::filesystem::temp_directory_path() /
                 ("parkyard_mail_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An output stream makes no missing directories, so without this one WriteRecord would
        // fail silently and each test would see no record.
        std::filesystem::create_directories(folder / "Resources/VechicleRecordingData/dev");
        DataFolder::SetPath(folder.string());
        mail = GameObject::Create("emailUtility")->AddComponent<EmailUtility>();
        mail->developerMail = "records@example.com";
    }
    void TearDown() override {
        Engine::Reset();
        // The data folder points back at the assets before the temporary one is deleted, so later
        // tests never inherit a path that is gone.
        DataFolder::SetPath(PARKYARD_ASSETS_DIR);
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // SendEmail looks for it.
    void WriteRecord(const std::string& text) { std::ofstream(folder / EmailUtility::kRecordPath) << text; }
};

TEST_F(EmailUtilityTest, NoRecordNoMail) {
    mail->SendEmail();
    EXPECT_FALSE(Log::Contains("open link:"));
    EXPECT_TRUE(Log::Contains("no mail is composed"));
}

TEST_F(EmailUtilityTest, ASmallRecordTravelsInTheBodyEscaped) {
    WriteRecord("{\"a\": 1}");
    mail->SendEmail();
    EXPECT_EQ(mail->json_recordData, "{\"a\": 1}");
    EXPECT_TRUE(Log::Contains(
        "open link: mailto:records@example.com?subject=My%20Subject%20iii&body=%7B%22a%22%3A%201%7D"));
}

TEST_F(EmailUtilityTest, ALargeRecordIsNamedByItsPath) {
    WriteRecord(std::string(5000, '1'));
    mail->SendEmail();
    // The record is kept whole even when the link leaves it out.
    EXPECT_EQ(mail->json_recordData.size(), 5000u);
    EXPECT_TRUE(Log::Contains("too large for a mail link"));
    EXPECT_TRUE(
        Log::Contains("open link: mailto:records@example.com?subject=My%20Subject%20iii&body=The%20driving"));
    EXPECT_TRUE(Log::Contains("VechicleRecordingData%2Fdev%2FLevel_1.json"));
}

} // namespace
