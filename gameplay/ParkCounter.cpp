// The park counter's ring: it fills in game time and then reports the park, until the level is won.
#include "gameplay/ParkCounter.h"

#include "gameplay/GamePlayManager.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

void ParkCounter::OnEnable() {
    counter = 0.0f;
}

void ParkCounter::Update() {
    if (counter < counterLimit) {
        counter += Time::deltaTime();
    } else {
        counter = counterLimit;
        // A full ring would report on every frame while it stays enabled; once the level is won
        // there is nothing left to report.
        GamePlayManager* run = GamePlayManager::instance.Get();
        if (run && !run->levelCompleted) run->OnCorrectlyParked();
    }
    if (counterRing && counterLimit > 0.0f) counterRing->SetFillAmount(counter / counterLimit);
}

void ParkCounter::Describe(TypeBuilder<ParkCounter>& t) {
    t.Field("counter", &ParkCounter::counter);
    t.Field("counterLimit", &ParkCounter::counterLimit);
}

PARKYARD_REGISTER(ParkCounter);
