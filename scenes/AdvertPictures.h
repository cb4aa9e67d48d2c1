// The house adverts' pictures, painted in code on first use: a main image and an icon for each
// advert (the other modes, the garage's cars, the store) and the small advert-choices mark.
#pragma once

class AdvertPictures {
public:
    // Registers a painter for each picture not registered yet.
    static void Register();
};
