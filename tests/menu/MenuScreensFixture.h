// The garage and the rewarded store wired by hand on a fresh engine: a menu controller whose garage is
// a row of bare car models with their start button, arrows, unlock panel and pop-up, and a store of
// four item buttons with their texts, the result pop-up and a small level table. Both panels are built
// inactive, so each test fills the progress store first and then opens them. The ads manager over the
// recording fakes is there only when a test starts it.
#pragma once

#include "core/LevelsData_SO.h"
#include "menu/Garage.h"
#include "menu/MainMenuManager.h"
#include "menu/Store_Rewarded.h"
#include "menu/UnlockData.h"
#include "tests/services/AdsFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class MenuScreensTest : public AdsTest {
protected:
    // The four store items' names and numbers.
    static constexpr int kItemNeeds[4] = {3, 4, 5, 8};
    static constexpr const char* kItemNames[4] = {"No Ads", "All Levels", "All Cars", "Everything"};

    menu::MainMenuManager* menu = nullptr;

    GameObject* shopPanel = nullptr;
    Garage* garage = nullptr;
    CarUnlockManager* unlock = nullptr;
    std::vector<GameObject*> models;
    Button* startButton = nullptr;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    GameObject* carPopUp = nullptr;
    GameObject* carNotice = nullptr;

    GameObject* storePanel = nullptr;
    Store_Rewarded* store = nullptr;
    std::vector<RewardByAdButton*> items;
    GameObject* storePopUp = nullptr;
    std::shared_ptr<LevelsData_SO> levels;

    void SetUp() override {
        AdsTest::SetUp();
        DataFolder::SetPath(PARKYARD_ASSETS_DIR);
        ASSERT_TRUE(ProgressStore::OpenTemporary());
    }
    void TearDown() override {
        AdsTest::TearDown();
        ProgressStore::Close();
        DataFolder::SetPath(DataFolder::DefaultPath());
    }
    // A fresh engine, progress store and reward table, for the next case of a table; nothing built.
    void Fresh() {
        MenuScreensTest::TearDown();
        MenuScreensTest::SetUp();
    }

    static Text* AddText(const std::string& name, Transform* parent) {
        return GameObject::Create(name, parent)->AddComponent<Text>();
    }
    static Button* AddButton(const std::string& name, Transform* parent) {
        return GameObject::Create(name, parent)->AddComponent<Button>();
    }

    // The menu controller (which opens every mode as it wakes) and its garage of one model per entry
    // of `needs`, each car needing that many adverts. The shop panel stays closed.
    void BuildGarage(const std::vector<int>& needs) {
        models.clear();
        menu = GameObject::Create("mainMenuManager")->AddComponent<menu::MainMenuManager>();
        shopPanel = GameObject::Create("shopPanel");
        shopPanel->SetActive(false);
        Transform* p = shopPanel->transform();
        garage = shopPanel->AddComponent<Garage>();
        menu->garage = garage;
        for (size_t i = 0; i < needs.size(); ++i)
            models.push_back(GameObject::Create("car" + std::to_string(i), p));
        garage->allCars = models;
        garage->startButton = startButton = AddButton("startButton", p);
        garage->previousButton = previousButton = AddButton("previousButton", p);
        garage->nextButton = nextButton = AddButton("nextButton", p);
        garage->totalCoinsLabel = AddText("totalCoinsLabel", p);
        carPopUp = GameObject::Create("unlockPopUpPanel", p);
        garage->unlockPopUpPanel = carPopUp;

        GameObject* panel = GameObject::Create("carUnlockManager", p);
        unlock = panel->AddComponent<CarUnlockManager>();
        auto data = std::make_shared<CarsUnlockingData_SO>();
        for (size_t i = 0; i < needs.size(); ++i)
            data->allCarsInfo.push_back({static_cast<int>(i), needs[i]});
        unlock->allCarsUnlockingData = data;
        unlock->adCountField = AddText("adCountField", panel->transform());
        unlock->infoField = AddText("infoField", panel->transform());
        carNotice = GameObject::Create("adNotAvailableInfo", p);
        carNotice->SetActive(false);
        unlock->adNotAvailableInfo = carNotice;
        garage->carUnlockManager = unlock;
    }
    void OpenGarage() { shopPanel->SetActive(true); }

    // The store with its four item buttons over kItemNeeds and kItemNames, and a level table of
    // `beginnerLevels` and `expertLevels` playable levels (the tutorial slot comes on top). Closed.
    void BuildStore(int beginnerLevels = 20, int expertLevels = 20) {
        items.clear();
        levels = std::make_shared<LevelsData_SO>();
        levels->allLevelsInfo.resize(static_cast<size_t>(beginnerLevels + 1));
        levels->allExpertLevelsInfo.resize(static_cast<size_t>(expertLevels + 1));
        auto data = std::make_shared<RewardedStoreData_SO>();
        for (int i = 0; i < 4; ++i)
            data->allItemsInfo.push_back({i, kItemNames[i], kItemNeeds[i]});

        storePanel = GameObject::Create("storePanel");
        storePanel->SetActive(false);
        Transform* p = storePanel->transform();
        store = storePanel->AddComponent<Store_Rewarded>();
        store->allLevelsData = levels;
        store->totalCoinsLabel = AddText("totalCoinsLabel", p);
        for (int i = 0; i < 4; ++i) {
            Button* b = AddButton("all_RBA_Btns[" + std::to_string(i) + "]", p);
            auto* item = b->gameObject()->AddComponent<RewardByAdButton>();
            item->itemID = i;
            item->rewardedStoreItemsData = data;
            item->adCountField = AddText("adCountField", b->transform());
            item->infoField = AddText("infoField", b->transform());
            item->adNotAvailableInfo = GameObject::Create("adNotAvailableInfo", p);
            item->adNotAvailableInfo->SetActive(false);
            items.push_back(item);
        }
        store->all_RBA_Btns = items;
        storePopUp = GameObject::Create("popUpPanel", p);
        storePopUp->SetActive(false);
        store->popUpPanel = storePopUp;
        store->resultTxt = AddText("resultTxt", storePopUp->transform());
    }
    void OpenStore() { storePanel->SetActive(true); }

    // Both screens, the garage over three cars.
    void BuildMenu(int beginnerLevels = 20, int expertLevels = 20) {
        BuildGarage({0, 2, 5});
        BuildStore(beginnerLevels, expertLevels);
    }

    static int Key(const std::string& key) { return ProgressStore::GetInt(key, -99); }
    static std::string ItemCounter(int item) { return "NO_OF_ADS_WATCHED_FOR_ITEM_" + std::to_string(item); }
    static std::string CarCounter(int car) { return "NO_OF_ADS_WATCHED_FOR_CAR_" + std::to_string(car); }
    static std::string CarKey(int car) { return "IS_CAR_" + std::to_string(car) + "_LOCKED"; }
    static std::string Marker(int item) { return "InAppOffer_" + std::to_string(item) + "_IsPurchased"; }
    static bool Interactable(const RewardByAdButton* item) { return item->GetComponent<Button>()->interactable; }

    // The reward of one advert watched for store item `item`, as the ads manager hands it out.
    static bool RewardItem(int item) {
        return RewardHandlers::Dispatch(static_cast<RewardedAdPurpose>(9 + item));
    }
    static bool RewardCar() { return RewardHandlers::Dispatch(RewardedAdPurpose::toUnlockCar); }

    // The models shown, as a string: "1" for an active model, "0" for a hidden one.
    std::string Shown() const {
        std::string s;
        for (GameObject* m : models)
            s += m->activeSelf() ? '1' : '0';
        return s;
    }
};
