// The local networks are made on first use from the advert configuration, so a run that never asks
// for an advert never reads it.
#include "platform/services/AdServices.h"

#include "platform/services/AdsConfig.h"
#include "platform/services/LocalMobileAds.h"
#include "platform/services/LocalSecondNetwork.h"

namespace {
// A function-local static is built on the first call, so the slot works even when another static's
// initialiser asks for it. Null means nothing has been installed or made yet.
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
    std::unique_ptr<MobileAdsService>& service = InstalledMobile();
    // The new service goes into the slot, so later calls return this same object until SetMobile
    // replaces it.
    if (!service) service = std::make_unique<LocalMobileAds>(AdsConfig::Get());
    return *service;
}

SecondAdNetwork& AdServices::Second() {
    std::unique_ptr<SecondAdNetwork>& network = InstalledSecond();
    if (!network) network = std::make_unique<LocalSecondNetwork>(AdsConfig::Get());
    return *network;
}

// The result is null when no service had been installed or made. Dropping it destroys the old
// service, and references from earlier Mobile calls die with it.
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

void AdServices::ReportWindowFocus(bool focused) {
    // Reads the slot instead of calling Mobile, so a focus change neither makes the service nor
    // reads the configuration. The cast gives null for an empty slot.
    if (auto* local = dynamic_cast<LocalMobileAds*>(InstalledMobile().get()))
        local->ReportAppState(focused ? AppState::Foreground : AppState::Background);
}
