// Where the game finds its advert networks: the ones installed (a phone build's real networks, a
// test's recording fakes), else the local networks that a desktop player sees, configured from
// assets/Resources/AdsConfig.json.
#pragma once

#include "platform/services/MobileAdsService.h"
#include "platform/services/SecondAdNetwork.h"

#include <memory>

class AdServices {
public:
    static MobileAdsService& Mobile();
    static SecondAdNetwork& Second();
    // Installs a network (nullptr: back to the local one) and hands back the one it replaces.
    static std::unique_ptr<MobileAdsService> SetMobile(std::unique_ptr<MobileAdsService> service);
    static std::unique_ptr<SecondAdNetwork> SetSecond(std::unique_ptr<SecondAdNetwork> network);
    // The window gained or lost the focus: the local mobile ads service, when it is the one in use,
    // tells its listeners that the application came to the foreground or went to the background.
    // Installed networks learn the application's state from their own system.
    static void ReportWindowFocus(bool focused);
};
