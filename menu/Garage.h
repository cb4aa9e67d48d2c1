// The garage: the cars one at a time on the showroom's turntable, each available or locked. Showing
// an available car makes it the player's car at once ("PLAYER_CAR"); a locked car shows the unlock
// panel, which counts the rewarded adverts watched for it against the number it needs. It also
// unlocks every car for the rewarded store and tells whether all are unlocked.
#pragma once

#include "menu/UnlockData.h"
#include "services/RewardHandlers.h"

#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

class Button;
class Text;

// The unlock panel of a locked car.
class CarUnlockManager : public Behaviour {
    PARKYARD_BEHAVIOUR(CarUnlockManager)
public:
    int currentCarOnDisplay = 0;
    std::shared_ptr<CarsUnlockingData_SO> allCarsUnlockingData; // the garage reads the cars through this
    Text* adCountField = nullptr;                               // watched/needed
    Text* infoField = nullptr;                                  // what remains to do
    GameObject* adNotAvailableInfo = nullptr; // the notice that no advert is ready (a PassingNotice)

    void SetData(int car_id);
    // The panel's watch button: a rewarded advert for toUnlockCar.
    void WatchAD();
    // The adverts car `car` needs, by the data (the record's default for a car the data lacks).
    int NeededFor(int car) const;

    static void Describe(TypeBuilder<CarUnlockManager>& t);
};

class Garage : public Behaviour {
    PARKYARD_BEHAVIOUR(Garage)
public:
    int currentActiveCar = 0;
    int selectedCar = 0;
    Button* startButton = nullptr; // shown only while the car on display is available
    CarUnlockManager* carUnlockManager = nullptr;
    std::vector<GameObject*> allCars; // one model per car on the turntable, in garage order
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    Text* totalCoinsLabel = nullptr;
    GameObject* unlockPopUpPanel = nullptr;
    // What the display says about each car, filled by the scene from the cars themselves: its name
    // and a line of its handling figures; and where it says it.
    std::vector<std::string> carNames;
    std::vector<std::string> carFigures;
    Text* carNameLabel = nullptr;
    Text* carFiguresLabel = nullptr;
    Text* carPlaceLabel = nullptr;    // "2 / 5"
    Text* unlockedCarLabel = nullptr; // the pop-up's name of the car just unlocked

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void ShowActiveCar();
    void ShowCar(int carNumber);
    void OnPreviousButtonClick();
    void OnNextButtonClick();
    // The reward of a rewarded advert for toUnlockCar: one more advert for the car on display.
    void OnAD_WatchedCompletely();
    void ShowCarUnlockPopUp();
    void CloseCarUnlockPopUp();
    void UnlockAllCars();
    bool AreAllCarsUnlocked() const;
    void UpdateCoinsLabelUI();

    static void Describe(TypeBuilder<Garage>& t);

private:
    // The car is available: the start button shows, the panel goes, and it is the player's car.
    void MakePlayerCar(int car);
    void ShowUnlockPanel(int car);
    void ShowCarDetails(int car);
    int Needed(int car) const;
    RewardHandlerLink reward_;
};
