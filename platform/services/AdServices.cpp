// Until the local networks that a desktop player sees are in, the game talks to networks that answer
// nothing: no advert ever loads, every request is only noted. Installed networks (tests) replace them.
#include "platform/services/AdServices.h"

#include "platform/services/testing/RecordingMobileAds.h"
#include "platform/services/testing/RecordingSecondNetwork.h"

namespace {
std::unique_ptr<MobileAdsService>& InstalledMobile() {
    static std::unique_ptr<MobileAdsService> service;
    return service;
}
std::unique_ptr<SecondAdNetwork>& InstalledSecond() {
    static std::unique_ptr<SecondAdNetwork> network;
    return network;
}
} // namespace

MobileAdsService& AdServices::Mobile() {
    if (!InstalledMobile()) InstalledMobile() = std::make_unique<RecordingMobileAds>();
    return *InstalledMobile();
}

SecondAdNetwork& AdServices::Second() {
    if (!InstalledSecond()) InstalledSecond() = std::make_unique<RecordingSecondNetwork>();
    return *InstalledSecond();
}

std::unique_ptr<MobileAdsService> AdServices::SetMobile(std::unique_ptr<MobileAdsService> service) {
    std::unique_ptr<MobileAdsService> previous = std::move(InstalledMobile());
    InstalledMobile() = std::move(service);
    return previous;
}

std::unique_ptr<SecondAdNetwork> AdServices::SetSecond(std::unique_ptr<SecondAdNetwork> network) {
    std::unique_ptr<SecondAdNetwork> previous = std::move(InstalledSecond());
    InstalledSecond() = std::move(network);
    return previous;
}
