// Building the notice that progress cannot be saved.
#include "scenes/SaveNoticeBuilder.h"

#include "core/SaveNotice.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"

#include "platform/engine/SceneManager.h"
#include "platform/storage/ProgressStore.h"

#include <cstdio>

namespace {
// Above the scenes' own canvases, the tutorial's included.
constexpr int kSortingOrder = 100;

SaveNotice* Build() {
    UiSprites::Register();
    Canvas* canvas = ui::MakeCanvas("saveNotice", kSortingOrder);
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    // below the run's top row (level, clock, distance) and above the car, clear of every control
    Image* card = ui::MakeImage("saveNoticeCard", canvas->transform(), {{0.5f, 1.0f}, {0, -300}, {1100, 80}},
                                ui::colors::kCardColor, UiSprites::kRounded);
    notice->saveNoticeCard = card->gameObject();
    notice->saveNoticeLabel = ui::MakeText("saveNoticeLabel", card->transform(),
                                           {{0.5f, 0.5f}, {0, 0}, {1040, 64}}, "", 30, ui::colors::kGold);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    return notice;
}
} // namespace

void SaveNoticeBuilder::Install() {
    ProgressStore::SetSaveProblemHandler(&SaveNoticeBuilder::Show);
}

void SaveNoticeBuilder::Show(const std::string& message) {
    std::fprintf(stderr, "parkyard: %s\n", message.c_str());
    GameObject* root = GameObject::Find("saveNotice");
    SaveNotice* notice = root ? root->GetComponent<SaveNotice>() : nullptr;
    if (!notice) notice = Build();
    notice->Show(message);
}
