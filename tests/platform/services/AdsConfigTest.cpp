// The advert configuration file: the shipped one reads cleanly and is complete; each bad or
// missing value is logged and keeps its default while the rest still counts; no file or no JSON
// means every default, with a log line.
#include "platform/services/AdsConfig.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {
// A file that cannot be opened yields an empty string, not an error, so callers have to check for
// that.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdsConfigTest, TheShippedFileReadsWithoutAComplaintAndNamesEveryUnit) {
    Log::Clear();
    std::string text = Slurp(std::string(PARKYARD_ASSETS_DIR) + "/Resources/AdsConfig.json");
    ASSERT_FALSE(text.empty());
    AdsConfig config = AdsConfig::Parse(text);
    // The message is evaluated only when the check fails, and then the log holds at least one
    // line, so back() has something to return.
    EXPECT_FALSE(Log::Contains("Ads config")) << Log::Lines().back().text;
    // Six kinds times three builds make 18. The loop below proves that each expected key, such as
    // banner_googleID, is there, and the count proves there are no others.
    EXPECT_EQ(config.testUnits.size(), 18u);
    for (const char* kind :
         {"banner", "interstitial", "rewarded", "rewardedInterstitial", "appopen", "native"})
        for (const char* build : {"google", "amazon", "ios"})
            EXPECT_FALSE(config.TestUnit(std::string(kind) + "_" + build + "ID").empty())
                << kind << " " << build;
    for (const AdUnitIds* ids :
         {&config.bannerIds, &config.staticInterstitialIds, &config.interstitialIds, &config.rewardedVideoIds,
          &config.rewardedInterstitialIds, &config.appOpenIds, &config.nativeIds})
        EXPECT_TRUE(!ids->googleID.empty() && !ids->amazonID.empty() && !ids->iosID.empty());
}

TEST(AdsConfigTest, ABadValueIsLoggedAndKeepsItsDefaultWhileTheOthersCount) {
    struct Case {
        std::string member; // one member of the top object, as written
        std::string logged; // the key the log line names
    };
    const std::vector<Case> cases = {
        {R"("useTestModeForAll": "no")", "useTestModeForAll is not true or false"},
        {R"("bannerAdPriority": 1.5)", "bannerAdPriority is not a whole number"},
        {R"("gamePlatform": "ios")", "gamePlatform is not a whole number"},
        {R"("adMob_Banner_IDs": {"googleID": 7, "amazonID": "a", "iosID": "i"})",
         "adMob_Banner_IDs.googleID"},
        {R"("adMob_Interstitial_IDs": [])", "adMob_Interstitial_IDs is not an object"},
        {R"("localNetworks": {"mobile": {"rewarded": {"fillRate": 1.5, "latencySeconds": 1}}})",
         "localNetworks.mobile.rewarded.fillRate must be a number from 0 to 1"},
        {R"("localNetworks": {"second": {"interstitial": {"fillRate": 1, "latencySeconds": -2}}})",
         "localNetworks.second.interstitial.latencySeconds"},
        {R"("localNetworks": {"rewardedSeconds": 0})", "localNetworks.rewardedSeconds"},
    };
    // A fresh object supplies the expected defaults, so changing one of these in the class needs
    // no change here.
    const AdsConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Log::Clear();
        // a good value after the bad one must still be read
        AdsConfig config = AdsConfig::Parse("{" + c.member + R"(, "isHuaweiBuild": true})");
        EXPECT_TRUE(Log::Contains("Ads config: " + c.logged));
        EXPECT_TRUE(config.isHuaweiBuild);
        // Every field is checked in every case, so a bad value that spills into a neighbouring
        // setting is noticed too.
        EXPECT_EQ(config.useTestModeForAll, defaults.useTestModeForAll);
        EXPECT_EQ(config.bannerAdPriority, defaults.bannerAdPriority);
        EXPECT_EQ(config.gamePlatform, defaults.gamePlatform);
        // The fill rate case offers 1.5 and the latency case -2; both must be refused, leaving 1.0
        // and 0.5.
        EXPECT_EQ(config.MobileFill(AdKind::Rewarded).fillRate, 1.0);
        EXPECT_EQ(config.SecondFill(AdKind::Interstitial).latencySeconds, 0.5);
        EXPECT_EQ(config.rewardedSeconds, defaults.rewardedSeconds);
        EXPECT_TRUE(config.interstitialIds.googleID.empty());
    }
}

TEST(AdsConfigTest, APriorityOutsideItsRangeIsKeptAsWrittenBecauseItSwitchesTheFamilyOff) {
    AdsConfig config = AdsConfig::Parse(R"({"rewardedAdPriority": 7, "interstitialAdPriority": -1})");
    EXPECT_EQ(config.rewardedAdPriority, 7);
    EXPECT_EQ(config.interstitialAdPriority, -1);
}

TEST(AdsConfigTest, NoJsonOrNoFileMeansEveryDefaultWithALogLine) {
    Log::Clear();
    // The text breaks off inside the word false. The flag must stay true, so nothing from a
    // half-read document may get through.
    AdsConfig broken = AdsConfig::Parse("{\"useTestModeForAll\": fals");
    EXPECT_TRUE(Log::Contains("Ads config: not JSON"));
    EXPECT_TRUE(broken.useTestModeForAll);
    Log::Clear();
    // This is valid JSON of the wrong shape, which gets a log line of its own.
    AdsConfig::Parse("[1, 2]");
    EXPECT_TRUE(Log::Contains("Ads config: the top value is not an object"));

    std::filesystem::path empty = std::filesystem::temp_directory_path() / "parkyard_ads_config_test";
    std::filesystem::create_directories(empty);
    // The data folder is global, so its path is kept and put back for the tests that follow.
    std::string previous = DataFolder::Path();
    DataFolder::SetPath(empty.string());
    // Reload makes the next Get() read the configuration again from the new folder. The log is
    // cleared after it, so the line expected below has to come from Get() itself.
    AdsConfig::Reload();
    Log::Clear();
    const AdsConfig& config = AdsConfig::Get();
    EXPECT_TRUE(Log::Contains("Ads config: no text resource \"AdsConfig\""));
    EXPECT_TRUE(config.useTestModeForAll);
    EXPECT_EQ(config.rewardedSeconds, 5.0);
    DataFolder::SetPath(previous);
    // Without this second Reload, later callers of Get() would still see the defaults taken from
    // the empty folder.
    AdsConfig::Reload();
}
} // namespace
