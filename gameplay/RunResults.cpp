// The run's timer, its hits, the complete panel's figures and stars, the kept best, and the fail
// panel's map.
#include "gameplay/RunResults.h"

#include "core/LevelLayout.h"
#include "core/ProgressKeys.h"
#include "gameplay/ContactMap.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/RunRules.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

// Measures one run from level start to win or failure and turns it into figures, stars and map
// marks. RunEvents drive it: a level start clears the counters, each counted hit adds to them, and
// a completion runs Settle, which scores the park through StarRules and writes the store. Update
// adds the driving time frame by frame and redraws the fail panel's map when mapDirty_ says the
// marks or the level have changed. Settle reads runSeconds and hurdleContacts as they stand, so it
// has to run before the next level start clears them.
PARKYARD_REGISTER(RunResults);

Color StarColor(bool earned) {
    return earned ? Color{1.0f, 0.80f, 0.20f, 1} : Color{1.0f, 1.0f, 1.0f, 0.16f};
}

std::string HeadingText(float degrees) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f\u00b0", std::round(degrees * 10.0f) / 10.0f);
    return buf;
}

// Whole centimetres, rounded as StarsFor rounds them: 0.124 m becomes 12.4 and shows as "12 cm".
std::string DistanceText(float metres) {
    return std::to_string(static_cast<int>(std::lround(metres * 100.0f))) + " cm";
}

namespace {
// A label that is not wired up is skipped, so a panel may leave out any of the figures.
void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

// A rectangle of the map: centre and size in map units, turned by `degrees` counter-clockwise.
Image* MapRect(Transform* map, const std::string& name, Vector2 centre, Vector2 size, float degrees,
               Color color, const std::string& sprite = "") {
    GameObject* go = GameObject::Create(name, map);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors sit at the map's (0, 0) corner, so `centre` is measured from that corner; the
    // middle pivot makes the position the rectangle's centre and lets it turn about itself.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    rt->SetRotation(degrees);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    // The pictures take no pointer input, so they cannot block what the panel offers.
    img->raycastTarget = false;
    return img;
}
} // namespace

// The handler captures `this`, so the subscription must not outlive the component; OnDestroy
// resets it.
void RunResults::Awake() {
    events_ = RunEvents::Subscribe([this](const RunEvent& e) { OnRunEvent(e); });
}

void RunResults::OnDestroy() {
    events_.Reset();
}

// Only levelStarted clears the run. A failure leaves the time, the hits and the points as they
// are, so a run that goes on after a revival keeps adding to them.
void RunResults::OnRunEvent(const RunEvent& e) {
    switch (e.moment) {
    case RunMoment::levelStarted:
        runSeconds = 0.0f;
        hurdleContacts = 0;
        contactPoints.clear();
        stars = 0;
        newBest = false;
        mapDirty_ = true;
        break;
    case RunMoment::hurdleHit:
        // a frozen winner can still be bumped during the celebration; that is no longer the run
        if (run && run->levelCompleted) return;
        // Counted before the point is checked, so a hit without a finite position still weighs on
        // the stars; hurdleContacts can therefore exceed the size of contactPoints.
        ++hurdleContacts;
        if (std::isfinite(e.point.x) && std::isfinite(e.point.z))
            contactPoints.push_back(e.point);
        else
            Log::Error("RunResults: a hurdle hit without a usable point; the map shows no mark for it");
        // Marks the map stale instead of drawing at once; Update draws only while the fail panel
        // is up, so several hits in one frame cost a single redraw.
        mapDirty_ = true;
        break;
    case RunMoment::levelCompleted:
        Settle();
        break;
    case RunMoment::levelFailed:
        mapDirty_ = true;
        break;
    default:
        break;
    }
}

void RunResults::Update() {
    if (!run) return;
    // the clock runs while the player drives: not under the tutorial, a pause or another panel
    if (run->ArePlayControlsInUse() && !run->levelCompleted && !run->levelFailed)
        runSeconds += Time::deltaTime();
    // the last hit of a failed run arrives after the panel opened: draw once the panel stands
    if (mapDirty_ && run->activeUIPanel == GameplayUIPanel::failPanel) DrawContactMap();
}

// Works in order: measure the park, find the level's countdown, score, fill the panel, then
// compare with the stored best. Missing parts reduce what is measured but do not stop the scoring;
// only a missing `run` does.
void RunResults::Settle() {
    if (!run) return;
    const LevelDesignDetails* group =
        run->levelDesignManager ? run->levelDesignManager->currentActiveLevelObjs : nullptr;
    const ParkingPointController* spot = group ? group->parkingPointController : nullptr;
    PlayerVehiclesManager* cars = run->playerVehiclesManager;
    GameObject* car = cars ? cars->currentActivePlayerVehicle : nullptr;
    LevelMeasures measures;
    // Starts from a fresh result so that no figure of an earlier win survives when the spot or the
    // car is absent.
    result = ParkResult{};
    result.seconds = runSeconds;
    result.contacts = hurdleContacts;
    if (spot && car) {
        const double angle = HeadingAngle(spot->transform()->forward(), car->transform()->forward());
        // In reverse parking the car should face against the spot, so the error is the distance
        // from 180: an angle of 176.8 gives 3.2 degrees. Otherwise the angle is itself the error.
        result.headingError = static_cast<float>(run->hasReverseParking ? std::fabs(180.0 - angle) : angle);
        result.distance = Vec3::Distance(spot->transform()->position(), car->transform()->position());
        result.atSpot = spot->correctPark;
        measures.allowedAngle = spot->allowedDeviationAngle;
        measures.allowedDistance = spot->allowedDeviationDistance;
    } else {
        // Makes StarsFor skip the heading and distance limits and the panel show "-" for both.
        result.atSpot = false;
        Log::Error("RunResults: no spot or no car to measure the park by; stars go by time and contacts");
    }
    if (run->allLevelsData) {
        const auto& table = UsesExpertLevels(run->currentMode) ? run->allLevelsData->allExpertLevelsInfo
                                                               : run->allLevelsData->allLevelsInfo;
        // currentLevel indexes the table directly, so a level outside it leaves the countdown at
        // its default instead of reading past the end.
        if (run->currentLevel >= 0 && run->currentLevel < static_cast<int>(table.size()))
            measures.countdown =
                static_cast<float>(table[static_cast<size_t>(run->currentLevel)].targetTimeInSecs);
    }
    const StarRule rule = LoadedStarRules().RuleFor(run->currentMode, run->currentLevel);
    stars = StarsFor(result, rule, measures);
    Log::Info("Results: heading " + HeadingText(result.headingError) + ", distance " +
              DistanceText(result.distance) + ", time " + NumberText(result.seconds) + " s (par " +
              NumberText(ParSeconds(rule, measures.countdown)) + " s), " + std::to_string(result.contacts) +
              " contact(s): " + std::to_string(stars) + " star(s)");

    SetText(headingErrorLabel, result.atSpot ? HeadingText(result.headingError) : "-");
    SetText(centreDistanceLabel, result.atSpot ? DistanceText(result.distance) : "-");
    SetText(runTimeLabel, CountdownText(result.seconds));
    SetText(hurdleContactsLabel, std::to_string(result.contacts));
    // Lights the stars from the first on: with 2 stars, indexes 0 and 1 turn gold and index 2 goes
    // dim.
    for (size_t i = 0; i < resultStars.size(); ++i)
        if (resultStars[i]) resultStars[i]->color = StarColor(static_cast<int>(i) < stars);

    // the best stays unless this run earned more stars
    const GameModes mode = run->currentMode;
    const int level = run->currentLevel;
    BestResult stored;
    stored.stars = ProgressStore::GetInt(keys::Stars(mode, level), 0);
    // A stored value above 3 could not be beaten, since StarsFor returns 3 at most, and would
    // block every later best for this level.
    if (stored.stars < 0 || stored.stars > 3) {
        Log::Error("RunResults: " + keys::Stars(mode, level) + " holds " + std::to_string(stored.stars) +
                   ", not 0 ... 3; it counts as none, so this run's stars replace it");
        stored.stars = 0;
    }
    // Must be decided before the writes below. Equal stars keep the old record even when this run
    // was quicker; a first win replaces 0, as a win earns at least 1.
    newBest = ReplacesBest(stored, stars);
    if (newBest) {
        // The five keys are written together so that the stored figures all come from the same
        // run.
        ProgressStore::SetInt(keys::Stars(mode, level), stars);
        ProgressStore::SetFloat(keys::BestHeading(mode, level), result.headingError);
        ProgressStore::SetFloat(keys::BestDistance(mode, level), result.distance);
        ProgressStore::SetFloat(keys::BestTime(mode, level), result.seconds);
        ProgressStore::SetInt(keys::BestContacts(mode, level), result.contacts);
    }
    // A first record shows no text, since there was nothing to beat. Going from 1 star to 2 shows
    // "NEW BEST!", and a 1-star run against a stored 1 shows "BEST: 1 STAR".
    SetText(bestStarsLabel,
            newBest ? (stored.stars > 0 ? "NEW BEST!" : "")
                    : "BEST: " + std::to_string(stored.stars) + " STAR" + (stored.stars == 1 ? "" : "S"));
}

void RunResults::DrawContactMap() {
    // Cleared before the early return, so a missing map does not make Update try again on each
    // frame.
    mapDirty_ = false;
    if (!contactMap || !run) return;
    Transform* map = contactMap->transform();
    // Walks from the last child down, so the indexes still to visit stay valid even if a child
    // leaves the list.
    for (int i = map->childCount() - 1; i >= 0; --i) {
        Transform* child = map->GetChild(i);
        child->gameObject()->SetActive(false); // gone from view now, destroyed at the frame's end
        Object::Destroy(child->gameObject());
    }
    const LevelLayout yard =
        LevelLayout::Load(LevelLayout::PathOf(UsesExpertLevels(run->currentMode), run->currentLevel));
    const Vector2 size = contactMap->sizeDelta;
    // Fits the ground into the map area with a margin of 12; all positions and lengths below go
    // through this one fit, so they share a scale.
    const MapFit fit = FitGround(yard.groundSize, size, 12.0f);
    const auto centre = [&](const GroundPose& p) { return ProjectToMap(fit, p.position.x, p.position.z); };
    const auto box = [&](Vector2 s) { return Vector2(MapLength(fit, s.x), MapLength(fit, s.y)); };
    MapRect(map, "ground", ProjectToMap(fit, 0, 0), box(yard.groundSize), 0, {0.32f, 0.35f, 0.40f, 1});
    const SpotLayout& spot = yard.spot;
    // Yaw is negated here and below because MapRect turns counter-clockwise: a yaw of 30 is passed
    // as -30. Later rectangles are created after the ground and the spot so that they lie over
    // them.
    MapRect(map, "spot", centre(spot.pose), box({spot.width, spot.length}), -spot.pose.yaw,
            {0.16f, 0.62f, 0.30f, 0.9f});
    for (const ObstacleLayout& o : yard.obstacles) {
        Vector2 s = box({o.size.x, o.size.z});
        // Applied to each side separately: a box of 1.5 by 20 map units becomes 4 by 20.
        s = glm::max(s, Vector2(4.0f)); // a kerb or a cone still shows
        MapRect(map, "hurdle", centre(o.pose), s, -o.pose.yaw, {0.85f, 0.87f, 0.90f, 1});
    }
    for (const ParkedCarLayout& c : yard.parkedCars)
        MapRect(map, "parkedCar", centre(c.pose), box({1.9f, 4.4f}), -c.pose.yaw, {0.55f, 0.62f, 0.75f, 1});
    for (const PropLayout& p : yard.props)
        MapRect(map, "prop", centre(p.pose), {10, 10}, 0, {0.35f, 0.60f, 0.35f, 1}, dotSprite);
    MapRect(map, "start", centre(yard.start), {12, 12}, 0, {0.15f, 0.45f, 0.85f, 1}, dotSprite);
    for (const Vector3& p : contactPoints) {
        // The white dot goes first and the red one over it, which leaves a rim of (26 - 20) / 2 =
        // 3 units. The marks come last so that no yard item covers them.
        MapRect(map, "contactMark", ProjectToMap(fit, p.x, p.z), {26, 26}, 0, Color::White(), dotSprite);
        MapRect(map, "contactMark", ProjectToMap(fit, p.x, p.z), {20, 20}, 0, {0.90f, 0.10f, 0.08f, 1},
                dotSprite);
    }
    // Counts hits, not pictures: each hit draws two.
    contactMarks = static_cast<int>(contactPoints.size());
}

void RunResults::Describe(TypeBuilder<RunResults>& t) {
    t.Field("runSeconds", &RunResults::runSeconds);
    t.Field("hurdleContacts", &RunResults::hurdleContacts);
    t.Field("stars", &RunResults::stars);
    t.Field("newBest", &RunResults::newBest);
    t.Field("contactMarks", &RunResults::contactMarks);
    // These two live inside `result`, so they are exposed through getters instead of member
    // pointers.
    t.Property("headingError", [](const RunResults& r) { return Value(r.result.headingError); });
    t.Property("distance", [](const RunResults& r) { return Value(r.result.distance); });
    t.Op("DrawContactMap", &RunResults::DrawContactMap);
}
