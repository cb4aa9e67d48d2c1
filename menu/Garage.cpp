/*
 * Runs the garage screen: it steps through the cars, makes an available one the player's car as
 * soon as it is displayed, and swaps the start button for the unlock panel when the car is locked.
 * Opening the garage and pressing an arrow both lead to ShowCar, which reads the stored progress
 * and hands over to MakePlayerCar or ShowUnlockPanel. A finished rewarded advert returns through
 * the handler registered in Awake and counts for currentActiveCar. Advert counts, availability and
 * the player's car live in ProgressStore, so the panel and the garage read the same numbers.
 */
#include "menu/Garage.h"

#include "core/ProgressKeys.h"
#include "menu/RewardedOffer.h"
#include "menu/UnlockRules.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
void SetActive(Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
int Watched(int car) {
    return ProgressStore::GetInt(keys::AdsWatchedForCar(car), 0);
}
// The stored value reads opposite to its key: non-zero under IsCarLocked means the car is
// available, and a car with no entry counts as locked.
bool Available(int car) {
    return ProgressStore::GetInt(keys::IsCarLocked(car), 0) != 0;
}
} // namespace

// ---- the unlock panel

int CarUnlockManager::NeededFor(int car) const {
    return allCarsUnlockingData ? allCarsUnlockingData->Of(car).numberOfAdsToUnlock
                                : CarInformation{}.numberOfAdsToUnlock;
}

void CarUnlockManager::SetData(int car_id) {
    currentCarOnDisplay = car_id;
    const int watched = Watched(car_id), needed = NeededFor(car_id);
    if (adCountField) adCountField->text = AdCountText(watched, needed);
    // The rule may give no text; the field then keeps the words it had.
    if (std::optional<std::string> info = CarUnlockInfoText(watched, needed); info && infoField)
        infoField->text = *info;
}

// Only asks for the advert. The reward arrives separately, in Garage::OnAD_WatchedCompletely,
// which is registered for the same purpose.
void CarUnlockManager::WatchAD() {
    OfferRewardedAdvert(RewardedAdPurpose::toUnlockCar, adNotAvailableInfo);
}

void CarUnlockManager::Describe(TypeBuilder<CarUnlockManager>& t) {
    t.Field("currentCarOnDisplay", &CarUnlockManager::currentCarOnDisplay);
    t.Op("SetData", &CarUnlockManager::SetData);
    t.Op("WatchAD", &CarUnlockManager::WatchAD);
}

// ---- the garage

void Garage::Awake() {
    // The callback captures this, so it must not be called once the garage is gone; the link it
    // returns is kept as a member.
    reward_ = RewardHandlers::Register(RewardedAdPurpose::toUnlockCar, [this] { OnAD_WatchedCompletely(); });
}

void Garage::OnEnable() {
    SetActive(unlockPopUpPanel, false);
    // a notice left showing when the garage went is old news when it opens again
    if (carUnlockManager) SetActive(carUnlockManager->adNotAvailableInfo, false);
    // Starts from the stored car at each opening, so a locked car left on display last time is not
    // shown again.
    ShowActiveCar();
}

void Garage::Start() {
    UpdateCoinsLabelUI();
}

void Garage::UpdateCoinsLabelUI() {
    if (totalCoinsLabel) totalCoinsLabel->text = std::to_string(ProgressStore::GetInt(keys::Coins, 0));
}

void Garage::ShowActiveCar() {
    int car = ProgressStore::GetInt(keys::PlayerCar, 0);
    if (car < 0 || car >= static_cast<int>(allCars.size())) {
        Log::Warning("Garage: the stored player's car " + std::to_string(car) + " is not one of the " +
                     std::to_string(allCars.size()) + " cars; showing the first");
        // With an empty list 0 is out of range as well, and ShowCar then logs and returns.
        car = 0;
    }
    // Set before ShowCar, which works out the arrows from currentActiveCar and not from its
    // argument.
    currentActiveCar = selectedCar = car;
    ShowCar(car);
}

void Garage::ShowCar(int carNumber) {
    const int count = static_cast<int>(allCars.size());
    if (carNumber < 0 || carNumber >= count) {
        Log::Warning("Garage: there is no car " + std::to_string(carNumber) + " to show");
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (i != carNumber) {
            SetActive(allCars[static_cast<size_t>(i)], false);
            continue;
        }
        SetActive(allCars[static_cast<size_t>(i)], true);
        // Comes before the availability test, so a car whose watched adverts already meet the rule
        // opens on being shown, for example after its needed number was lowered in the data.
        // Nothing in the garage sets the flag back to 0.
        if (CarAvailableByAdverts(Needed(i), Watched(i))) ProgressStore::SetInt(keys::IsCarLocked(i), 1);
        if (Available(i))
            MakePlayerCar(carNumber);
        else
            ShowUnlockPanel(i);
    }
    ShowCarDetails(carNumber);
    GarageArrows arrows = GarageArrowsFor(currentActiveCar, count);
    if (previousButton) previousButton->interactable = arrows.previous;
    if (nextButton) nextButton->interactable = arrows.next;
}

void Garage::MakePlayerCar(int car) {
    SetActive(startButton, true);
    SetActive(carUnlockManager, false);
    selectedCar = car;
    ProgressStore::SetInt(keys::PlayerCar, car);
}

// Leaves selectedCar and the stored player's car alone, so looking at a locked car does not change
// which car is driven.
void Garage::ShowUnlockPanel(int car) {
    SetActive(startButton, false);
    SetActive(carUnlockManager, true);
    if (carUnlockManager) carUnlockManager->SetData(car);
}

// Expects an index ShowCar has checked. The name and figure lists are filled apart from allCars,
// so each is bounds-checked by itself; the place counts from one, so index 0 of 5 cars reads "1 /
// 5".
void Garage::ShowCarDetails(int car) {
    const size_t i = static_cast<size_t>(car);
    if (carNameLabel && i < carNames.size()) carNameLabel->text = carNames[i];
    if (carFiguresLabel && i < carFigures.size()) carFiguresLabel->text = carFigures[i];
    if (carPlaceLabel) carPlaceLabel->text = std::to_string(car + 1) + " / " + std::to_string(allCars.size());
}

void Garage::OnPreviousButtonClick() {
    if (currentActiveCar <= 0) return; // the arrow is off on the first car
    --currentActiveCar;
    ShowCar(currentActiveCar);
}

void Garage::OnNextButtonClick() {
    if (currentActiveCar >= static_cast<int>(allCars.size()) - 1) return; // off on the last car
    ++currentActiveCar;
    ShowCar(currentActiveCar);
}

void Garage::OnAD_WatchedCompletely() {
    // The advert counts for the car on display when the reward arrives; the reward itself names no
    // car.
    const int n = currentActiveCar;
    if (n < 0 || n >= static_cast<int>(allCars.size())) {
        Log::Warning("Garage: a car reward for car " + std::to_string(n) + ", which is none of the " +
                     std::to_string(allCars.size()) + " cars; dropped");
        return;
    }
    const int count = Watched(n) + 1;
    // Stored before the panel is refreshed, because SetData reads the count back from the store.
    // With 3 needed and 1 watched, count is 2 and the panel is redrawn; the next advert makes it
    // 3, which unlocks the car and opens the pop-up.
    ProgressStore::SetInt(keys::AdsWatchedForCar(n), count);
    if (count == Needed(n)) {
        ProgressStore::SetInt(keys::IsCarLocked(n), 1);
        MakePlayerCar(n);
        ShowCarUnlockPopUp();
    } else {
        ShowUnlockPanel(n);
    }
}

// Asks the panel, which holds the unlocking data, so the number that unlocks a car is the same one
// the panel displays. Without a panel the default of CarInformation applies.
int Garage::Needed(int car) const {
    return carUnlockManager ? carUnlockManager->NeededFor(car) : CarInformation{}.numberOfAdsToUnlock;
}

void Garage::ShowCarUnlockPopUp() {
    const size_t car = static_cast<size_t>(currentActiveCar);
    if (unlockedCarLabel && car < carNames.size()) unlockedCarLabel->text = carNames[car];
    SetActive(unlockPopUpPanel, true);
}

void Garage::CloseCarUnlockPopUp() {
    SetActive(unlockPopUpPanel, false);
}

// Writes the stored flags alone: advert counts and the player's car stay as they are, and the
// display follows at the next ShowCar.
void Garage::UnlockAllCars() {
    for (size_t i = 0; i < allCars.size(); ++i)
        ProgressStore::SetInt(keys::IsCarLocked(static_cast<int>(i)), 1);
}

bool Garage::AreAllCarsUnlocked() const {
    // The loop below would find nothing locked in an empty list, so a garage without cars is ruled
    // out first.
    if (allCars.empty()) return false;
    for (size_t i = 0; i < allCars.size(); ++i)
        if (!Available(static_cast<int>(i))) return false;
    return true;
}

void Garage::Describe(TypeBuilder<Garage>& t) {
    t.Field("currentActiveCar", &Garage::currentActiveCar);
    t.Field("selectedCar", &Garage::selectedCar);
    t.Op("ShowActiveCar", &Garage::ShowActiveCar);
    t.Op("ShowCar", &Garage::ShowCar);
    t.Op("OnPreviousButtonClick", &Garage::OnPreviousButtonClick);
    t.Op("OnNextButtonClick", &Garage::OnNextButtonClick);
    t.Op("OnAD_WatchedCompletely", &Garage::OnAD_WatchedCompletely);
    t.Op("ShowCarUnlockPopUp", &Garage::ShowCarUnlockPopUp);
    t.Op("CloseCarUnlockPopUp", &Garage::CloseCarUnlockPopUp);
    t.Op("UnlockAllCars", &Garage::UnlockAllCars);
    t.Op("UpdateCoinsLabelUI", &Garage::UpdateCoinsLabelUI);
}

PARKYARD_REGISTER(CarUnlockManager);
PARKYARD_REGISTER(Garage);
