/*
 * Keeps one fixed table of adverts, built on first use and shared by reference, and picks from it
 * by a running turn number that the caller keeps.
 */
#include "platform/services/HouseAdverts.h"

const std::vector<HouseAdvert>& HouseAdverts::All() {
    static const std::vector<HouseAdvert> adverts = {
        {"Park it backwards", "Reverse Expert mode: every spot, backwards, mirrors only.", "Play Reverse",
         "ParkYard", "HouseAdReverse", "HouseAdIconReverse"},
        {"Beat the clock", "Time Trial mode: park before the countdown runs out.", "Play Time Trial",
         "ParkYard", "HouseAdTimeTrial", "HouseAdIconTimeTrial"},
        {"Race the AI", "AI Race: park first, or cross the line before the other car.", "Race now",
         "ParkYard", "HouseAdRace", "HouseAdIconRace"},
        {"New cars in the garage", "Unlock sports cars and pickups by watching a few adverts.",
         "Open the garage", "ParkYard Garage", "HouseAdCars", "HouseAdIconCars"},
        {"No more forced adverts", "The store: remove interstitials, open every level and car.",
         "Visit the store", "ParkYard Store", "HouseAdStore", "HouseAdIconStore"},
    };
    return adverts;
}

const HouseAdvert& HouseAdverts::At(size_t turn) {
    const std::vector<HouseAdvert>& all = All();
    // The remainder turns a counter that only grows into a valid index: with five entries, turn 7
    // gives index 2, the third advert. The table must keep at least one entry, or this divides by
    // zero.
    return all[turn % all.size()];
}
