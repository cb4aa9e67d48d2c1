// The text resource "AdsConfig", read with simdjson's DOM, which can ask each value for its type: one bad
// value is logged and skipped while the rest of the file still counts.
#include "platform/services/AdsConfig.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <cmath>
#include <optional>
#include <set>

#include <simdjson.h>

namespace {
constexpr const char* kResource = "AdsConfig";

// Returns void so that a reader can log and leave in one statement, return Bad(...).
void Bad(const std::string& key, const std::string& why) {
    Log::Warning("Ads config: " + key + " " + why + "; the default is used");
}

// Reads settings out of a parsed document. A setting is written only once its value has passed the
// checks, so a missing or bad one leaves the default that the caller's variable already holds. The
// simdjson objects are views into the parser's memory, so a Reader must not outlive the parser.
class Reader {
public:
    explicit Reader(simdjson::dom::object root) : root_(root) {}

    void Bool(const char* key, bool& out) {
        auto v = root_[key];
        if (v.error() == simdjson::NO_SUCH_FIELD) return Missing(key);
        bool b = false;
        // get returns an error code and success is 0, so a true condition means the value has
        // another type.
        if (v.get(b)) return Bad(key, "is not true or false");
        out = b;
    }
    void Int(const char* key, int& out) {
        auto v = root_[key];
        if (v.error() == simdjson::NO_SUCH_FIELD) return Missing(key);
        int64_t i = 0;
        // The limits are tested on the 64-bit value, before the cast to int could cut it. 1000000
        // is accepted and 1000001 refused; 2.0 is refused too, since simdjson types it as a
        // double.
        if (v.get(i) || i < -1000000 || i > 1000000) return Bad(key, "is not a whole number");
        out = static_cast<int>(i);
    }
    // name is the field looked up in object, while key is the full path shown in the log, such as
    // adMob_Banner_IDs.googleID.
    void Text(simdjson::dom::object object, const std::string& key, const char* name, std::string& out) {
        auto v = object[name];
        if (v.error() == simdjson::NO_SUCH_FIELD) return Missing(key);
        std::string_view s;
        if (v.get(s)) return Bad(key, "is not a text");
        // Copied, because the view points into the parser's memory, which is gone once Parse
        // returns.
        out = std::string(s);
    }
    void Units(const char* key, AdUnitIds& out) {
        simdjson::dom::object units;
        // A missing table gives one warning instead of three, and all three units keep their
        // defaults.
        if (!Object(root_, key, key, units)) return;
        Text(units, std::string(key) + ".googleID", "googleID", out.googleID);
        Text(units, std::string(key) + ".amazonID", "amazonID", out.amazonID);
        Text(units, std::string(key) + ".iosID", "iosID", out.iosID);
    }
    // Takes whatever names the table holds, so a misspelt one is stored without a warning and
    // shows up only when TestUnit fails to find the right one. A bad entry is skipped and the rest
    // are still read; if a name occurs twice, the later text wins.
    void TestUnits(std::map<std::string, std::string, std::less<>>& out) {
        simdjson::dom::object table;
        if (!Object(root_, "testUnits", "testUnits", table)) return;
        for (auto [name, value] : table) {
            std::string_view s;
            if (value.get(s)) {
                Bad("testUnits." + std::string(name), "is not a text");
                continue;
            }
            out[std::string(name)] = std::string(s);
        }
    }
    // One network's table of kinds: {"interstitial": {"fillRate": 0.8, "latencySeconds": 1.5}, ...}.
    void Fills(simdjson::dom::object networks, const char* network, const std::set<AdKind>& kinds,
               std::map<AdKind, LocalFill>& out) {
        std::string prefix = std::string("localNetworks.") + network;
        simdjson::dom::object table;
        if (!Object(networks, network, prefix, table)) return;
        // Walks the kinds this network serves, not the table's own entries, so an entry for
        // another kind is passed over silently.
        for (AdKind kind : kinds) {
            std::string key = prefix + "." + AdKindName(kind);
            simdjson::dom::object entry;
            if (!Object(table, AdKindName(kind), key, entry)) continue;
            // Starts from the defaults, because each number can fail by itself: with fillRate 1.5
            // and latencySeconds 2, the rate is refused and stays 1.0 while the latency becomes 2.
            LocalFill fill = out[kind];
            Number(entry, key + ".fillRate", "fillRate", 0.0, 1.0, fill.fillRate);
            Number(entry, key + ".latencySeconds", "latencySeconds", 0.0, 60.0, fill.latencySeconds);
            out[kind] = fill;
        }
    }
    // Both bounds are allowed values. simdjson also converts whole numbers to double here, so a
    // fillRate written as 1 is as good as 1.0.
    void Number(simdjson::dom::object object, const std::string& key, const char* name, double low,
                double high, double& out) {
        auto v = object[name];
        if (v.error() == simdjson::NO_SUCH_FIELD) return Missing(key);
        double d = 0.0;
        if (v.get(d) || !std::isfinite(d) || d < low || d > high)
            return Bad(key, "must be a number from " + Format(low) + " to " + Format(high));
        out = d;
    }
    // False means the problem has been logged and out must not be used; the caller then skips
    // everything beneath this object.
    bool Object(simdjson::dom::object parent, const char* name, const std::string& key,
                simdjson::dom::object& out) {
        auto v = parent[name];
        if (v.error() == simdjson::NO_SUCH_FIELD) {
            Missing(key);
            return false;
        }
        if (v.get(out)) {
            Bad(key, "is not an object");
            return false;
        }
        return true;
    }
    simdjson::dom::object root() const { return root_; }

private:
    static void Missing(const std::string& key) {
        Log::Warning("Ads config: " + key + " is missing; the default is used");
    }
    // to_string writes six decimals, so 0.5 arrives as 0.500000 and is cut to 0.5. For 60.000000
    // the zeros go as far as the point, which is then dropped too; the point is what keeps 60 from
    // shrinking to 6.
    static std::string Format(double d) {
        std::string s = std::to_string(d);
        while (s.size() > 1 && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    simdjson::dom::object root_;
};

// Empty means that no configuration has been read or set yet, which is what makes Get load the
// file.
std::optional<AdsConfig>& InUse() {
    static std::optional<AdsConfig> config;
    return config;
}
} // namespace

// Begins with a default AdsConfig and overwrites what the text supplies, so the result is usable
// whatever the text holds.
AdsConfig AdsConfig::Parse(const std::string& json) {
    AdsConfig config;
    // Owns the memory behind root, object and networks, so it has to live until the last read
    // below.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(json).get(root)) {
        Log::Warning(std::string("Ads config: not JSON (") + simdjson::error_message(error) +
                     "); every default is used");
        return config;
    }
    simdjson::dom::object object;
    if (root.get(object)) {
        Log::Warning("Ads config: the top value is not an object; every default is used");
        return config;
    }
    Reader read(object);
    read.Int("bannerAdPriority", config.bannerAdPriority);
    read.Int("interstitialAdPriority", config.interstitialAdPriority);
    read.Int("rewardedAdPriority", config.rewardedAdPriority);
    read.Bool("useTestModeForAll", config.useTestModeForAll);
    read.Bool("dontShowAnyAdOnAnyPlatform", config.dontShowAnyAdOnAnyPlatform);
    read.Int("gamePlatform", config.gamePlatform);
    read.Bool("isHuaweiBuild", config.isHuaweiBuild);
    read.Units("adMob_Banner_IDs", config.bannerIds);
    read.Units("adMob_StaticInterstitial_IDs", config.staticInterstitialIds);
    read.Units("adMob_Interstitial_IDs", config.interstitialIds);
    read.Units("adMob_RewardedVideo_IDs", config.rewardedVideoIds);
    read.Units("adMob_RewardedInterstitial_IDs", config.rewardedInterstitialIds);
    read.Units("adMob_AppOpenAd_IDs", config.appOpenIds);
    read.Units("adMob_NativeAd_IDs", config.nativeIds);
    read.TestUnits(config.testUnits);

    simdjson::dom::object networks;
    if (read.Object(object, "localNetworks", "localNetworks", networks)) {
        read.Fills(networks, "mobile",
                   {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                    AdKind::AppOpen, AdKind::Native},
                   config.mobileFill);
        read.Fills(networks, "second", {AdKind::Interstitial, AdKind::Rewarded}, config.secondFill);
        read.Number(networks, "localNetworks.rewardedSeconds", "rewardedSeconds", 0.5, 60.0,
                    config.rewardedSeconds);
        read.Number(networks, "localNetworks.closeDelaySeconds", "closeDelaySeconds", 0.0, 30.0,
                    config.closeDelaySeconds);
        // The file gives hours and the field holds seconds. The default 14400 s becomes 4 h first,
        // so a missing or bad value turns back into 14400; a 2 in the file gives 7200.
        double hours = config.appOpenExpirySeconds / 3600.0;
        read.Number(networks, "localNetworks.appOpenExpiryHours", "appOpenExpiryHours", 0.0, 24.0 * 30,
                    hours);
        config.appOpenExpirySeconds = hours * 3600.0;
    }

    return config;
}

std::string AdsConfig::TestUnit(const std::string& name) const {
    auto found = testUnits.find(name);
    if (found != testUnits.end()) return found->second;
    // Remembers the names already reported for the life of the process. Reload and Set do not
    // clear it, so a name still missing from a new configuration is not logged again.
    static std::set<std::string> told;
    if (told.insert(name).second) Log::Warning("Ads config: no test unit " + name);
    return {};
}

// A kind without an entry gets LocalFill's own defaults: each load delivers, after 0.5 s. find,
// unlike operator[], adds nothing to the map and so works in a const method.
LocalFill AdsConfig::MobileFill(AdKind kind) const {
    auto found = mobileFill.find(kind);
    return found == mobileFill.end() ? LocalFill{} : found->second;
}

LocalFill AdsConfig::SecondFill(AdKind kind) const {
    auto found = secondFill.find(kind);
    return found == secondFill.end() ? LocalFill{} : found->second;
}

const AdsConfig& AdsConfig::Get() {
    std::optional<AdsConfig>& config = InUse();
    if (!config) {
        std::optional<std::string> text = Resources::LoadText(kResource);
        if (text) {
            // Text that is not JSON still yields a configuration, and that is kept: the file is
            // not tried again until Reload.
            config = Parse(*text);
        } else {
            Log::Warning("Ads config: no text resource \"AdsConfig\"; every default is used");
            // Storing the defaults keeps later calls from looking for the resource and logging
            // again.
            config = AdsConfig{};
        }
    }
    return *config;
}

// When this comes before the first Get, the file is not read at all.
void AdsConfig::Set(const AdsConfig& config) {
    InUse() = config;
}

// Destroys the stored object, so a reference obtained from an earlier Get must not be used
// afterwards.
void AdsConfig::Reload() {
    InUse().reset();
}
