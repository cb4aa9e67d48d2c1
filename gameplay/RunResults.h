// A run's results: it times the run, keeps where the car hit hurdles, and settles the outcome's
// figures. After a correct park the complete panel shows the heading error, the distance from the
// spot's centre, the time, the contacts and one to three stars, and the stars (with the best run's
// numbers) are kept per mode and level when they beat the stored ones. After a failure the fail
// panel's map shows the yard from above with a red mark at each hit.
#pragma once

#include "core/GameModes.h"
#include "core/RunEvents.h"
#include "gameplay/StarRules.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <array>
#include <string>
#include <vector>

class GamePlayManager;
class Image;
class RectTransform;
class Text;

// The stars' look: filled gold for earned, dim for not.
Color StarColor(bool earned);
// The panel's figures: "3.2°", "12 cm", and the contacts as a number.
std::string HeadingText(float degrees);
std::string DistanceText(float metres);

class RunResults : public Behaviour {
    PARKYARD_BEHAVIOUR(RunResults)
public:
    GamePlayManager* run = nullptr;
    // The complete panel's figures and stars.
    Text* headingErrorLabel = nullptr;
    Text* centreDistanceLabel = nullptr;
    Text* runTimeLabel = nullptr;
    Text* hurdleContactsLabel = nullptr;
    Text* bestStarsLabel = nullptr; // "NEW BEST!" or the stored stars that still stand
    std::array<Image*, 3> resultStars{};
    // The fail panel's map: its area, and the pictures it draws with.
    RectTransform* contactMap = nullptr;
    std::string dotSprite;

    // The run so far.
    float runSeconds =
        0.0f;               // game time the player drove (play panel up, no tutorial) since the level started
    int hurdleContacts = 0; // hits of this run, revivals included
    std::vector<Vector3> contactPoints; // world, one per hit
    // The last win's figures.
    ParkResult result;
    int stars = 0;        // 0 until a win
    bool newBest = false; // the win's stars replaced the stored ones
    int contactMarks = 0; // red marks the map shows now

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Draws the map of the current level with the run's marks (the fail panel calls it as it shows).
    void DrawContactMap();

    static void Describe(TypeBuilder<RunResults>& t);

private:
    void OnRunEvent(const RunEvent& e);
    void Settle();
    RunSubscription events_;
    bool mapDirty_ = false;
};
