// The gameplay scene, wired as a scene editor would: objects named after the fields that refer to
// them, level groups and cars named `field[i]`, and everything a run needs present before it wakes.
#include "scenes/GameplayScene.h"

#include "ai/AI_Vehicle.h"
#include "ai/GhostCar.h"
#include "ai/RecordManager_AI.h"
#include "ai/RunTape.h"
#include "core/LevelsDataLoader.h"
#include "core/MainMenuManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingDirectionPointerManager.h"
#include "gameplay/ReplayView.h"
#include "scenes/AICarBuilder.h"
#include "scenes/GameplayCanvasBuilder.h"
#include "scenes/LevelGroupBuilder.h"
#include "scenes/MusicBuilder.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/YardKit.h"
#include "services/AnalyticsLevelEventContainer.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/GamepadDrivingControls.h"
#include "vehicle/KeyboardDrivingControls.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/ParkingSensors.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"

#include <memory>
#include <string>

namespace {

std::string Element(const char* field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// Models of the garage cars without physics, inactive, for the replay (`ghostly` false) or the ghost:
// a ghost's renderers get pale, see-through copies of their materials and cast no shadows.
std::vector<GameObject*> CarModels(const char* field, bool ghostly) {
    std::vector<GameObject*> models;
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i) {
        GameObject* root = PlayerCarBuilder::BuildModel(i, Element(field, static_cast<size_t>(i))).root;
        if (ghostly) {
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
                for (std::shared_ptr<Material>& m : r->sharedMaterials) {
                    if (!m) continue;
                    auto see = std::make_shared<Material>(*m);
                    see->name = m->name + " (ghost)";
                    see->translucent = true;
                    // paled towards an icy blue, so it never passes for the player's own car
                    const Color ice{0.78f, 0.9f, 1.0f, 1.0f};
                    see->color = {0.45f * m->color.r + 0.55f * ice.r, 0.45f * m->color.g + 0.55f * ice.g,
                                  0.45f * m->color.b + 0.55f * ice.b, 0.45f};
                    see->emissionColor = {0.06f, 0.08f, 0.12f, 1.0f};
                    m = see;
                }
                r->castShadows = false;
            }
        }
        root->SetActive(false);
        models.push_back(root);
    }
    return models;
}

std::shared_ptr<Material> ParkingBase(const char* name, const std::string& texture) {
    auto m = std::make_shared<Material>(name, Color::White());
    m->mainTexture = texture;
    m->smoothness = 0.1f;
    return m;
}

LevelDesignManager* BuildLevels() {
    auto* manager = GameObject::Create("levelDesignManager")->AddComponent<LevelDesignManager>();
    for (int n = 1; n <= 4; ++n) {
        manager->textureGroup1.push_back(ProceduralTextures::ParkingBaseName(false, n));
        manager->textureGroup2.push_back(ProceduralTextures::ParkingBaseName(true, n));
    }
    manager->parkingBase1 = ParkingBase("parkingBase1", manager->textureGroup1.front());
    manager->parkingBase2 = ParkingBase("parkingBase2", manager->textureGroup2.front());
    return manager;
}

CarCameraController_Orbit* BuildCamera() {
    GameObject* rig = GameObject::Create("carCameraController");
    rig->tag = "MainCamera";
    rig->transform()->SetPosition({0, 4, -10});
    Camera* camera = rig->AddComponent<Camera>();
    camera->fieldOfView = 58.0f;
    camera->farClipPlane = 600.0f;
    camera->backgroundColor = RenderSettings::fogColor;
    auto* orbit = rig->AddComponent<CarCameraController_Orbit>();
    orbit->mCamera = camera;
    orbit->target = GameObject::Create("target")->transform();
    // distance, height, height damping, heading damping, heading offset, target offset, field of view
    orbit->backViewSettings = {6.8f, 2.8f, 3.0f, 3.5f, 0.0f, 0.8f, 58.0f};
    orbit->leftViewSettings = {6.2f, 2.4f, 3.0f, 3.0f, 90.0f, 0.0f, 58.0f};
    orbit->frontViewSettings = {6.8f, 2.8f, 3.0f, 3.5f, 180.0f, -0.8f, 58.0f};
    orbit->rightViewSettings = {6.2f, 2.4f, 3.0f, 3.0f, 270.0f, 0.0f, 58.0f};
    orbit->topViewSettings = {1.5f, 20.0f, 3.0f, 3.0f, 0.0f, 0.0f, 55.0f};
    return orbit;
}

// A gold arrow over the car that turns towards the spot; it rides on the camera's look-at target,
// which the camera hangs on whichever car is active.
ParkingDirectionPointerManager* BuildPointer(YardKit& kit, Transform* target) {
    GameObject* pointer = GameObject::Create("parkingDirectionPointerManager", target);
    pointer->transform()->SetLocalPosition({0.0f, 2.05f, 0.0f});
    // a solid arrow with its nose tipped up, so a camera behind and above the car sees its face
    GameObject* arrow = GameObject::Create("arrow", pointer->transform());
    arrow->transform()->SetLocalEulerAngles({-25.0f, 0.0f, 0.0f});
    arrow
        ->AddComponent<MeshRenderer>(kit.ArrowMesh(0.5f, 0.9f, 0.1f),
                                     kit.Plain("PointerArrow", {1.0f, 0.78f, 0.15f, 1}, 0.6f, 0.5f))
        ->castShadows = false;
    auto* manager = pointer->AddComponent<ParkingDirectionPointerManager>();
    manager->arrow = arrow;
    return manager;
}

void BuildGameplayScene(Scene&) {
    // the race's record is parsed while the rest of the scene is built
    if (MainMenuManager::selectedMode == GameModes::aiMultiplayer)
        AI_Vehicle::PrefetchRecord(MainMenuManager::selectedLevel);
    RenderSettings::Reset();
    RenderSettings::fogStartDistance = 60.0f;
    RenderSettings::fogEndDistance = 220.0f;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.05f;

    YardKit kit;
    kit.Surroundings(600.0f, nullptr);

    // every level of both tables, all inactive until a run shows one
    LevelCatalogue catalogue = LevelsDataLoader::Load();
    LevelDesignManager* levels = BuildLevels();
    LevelGroupBuilder groups(kit, levels->parkingBase1, levels->parkingBase2);
    for (size_t i = 0; i < catalogue.beginnerLayouts.size(); ++i)
        levels->allLevelDesignDetails.push_back(
            groups.Build(Element("allLevelDesignDetails", i), catalogue.beginnerLayouts[i]));
    for (size_t i = 0; i < catalogue.expertLayouts.size(); ++i)
        levels->allExpertLevelDesignDetails.push_back(
            groups.Build(Element("allExpertLevelDesignDetails", i), catalogue.expertLayouts[i]));

    auto* cars = GameObject::Create("playerVehiclesManager")->AddComponent<PlayerVehiclesManager>();
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i)
        cars->allPlayerVehicles.push_back(
            PlayerCarBuilder::Build(i, Element("allPlayerVehicles", static_cast<size_t>(i))));
    // The AI car starts where the player does and drives through the player's car, never into it.
    cars->allAIVehicles.push_back(AICarBuilder::Build(Element("allAIVehicles", 0)));
    Physics::IgnoreLayerCollision(PlayerCarBuilder::kLayer, AICarBuilder::kLayer);

    CarCameraController_Orbit* camera = BuildCamera();

    GameObject* inputObject = GameObject::Create("mobileInputManager");
    auto* input = inputObject->AddComponent<MobileInputManager>();
    inputObject->AddComponent<KeyboardDrivingControls>();
    inputObject->AddComponent<GamepadDrivingControls>();

    auto* run = GameObject::Create("gamePlayManager")->AddComponent<GamePlayManager>();
    run->allLevelsData = std::make_shared<LevelsData_SO>(catalogue.data);
    run->levelDesignManager = levels;
    run->playerVehiclesManager = cars;
    auto* recorder = GameObject::Create("recordManagerCarAI")->AddComponent<RecordManager_AI>();
    recorder->playerVehiclesManager = cars;
    run->recordManagerCarAI = recorder;
    run->carCameraController = camera;
    run->parkingDirectionPointerManager = BuildPointer(kit, camera->target.Get());
    // the run's tape, the replay of it and the ghost of the best drive
    auto* tape = GameObject::Create("runTape")->AddComponent<RunTape>();
    tape->playerVehiclesManager = cars;
    auto* replay = GameObject::Create("replayView")->AddComponent<ReplayView>();
    replay->gamePlayManager = run;
    replay->runTape = tape;
    replay->carCameraController = camera;
    replay->models = CarModels("replayCars", false);
    auto* ghost = GameObject::Create("ghostCar")->AddComponent<GhostCar>();
    ghost->runTape = tape;
    ghost->playerVehiclesManager = cars;
    ghost->models = CarModels("ghostCars", true);
    GameplayCanvasBuilder::BuildMainCanvas(*run, *input, replay);
    SensorBars bars = GameplayCanvasBuilder::BuildSensorBars(*run);
    for (GameObject* car : cars->allPlayerVehicles) {
        auto* sensors = car->GetComponent<ParkingSensors>();
        sensors->sensorBars = bars.group;
        sensors->frontSensorBar = bars.front;
        sensors->rearSensorBar = bars.rear;
        sensors->levelColors = bars.levelColors;
    }
    GameplayCanvasBuilder::BuildTutorialCanvas(*run);
    ServicesBuilder::BuildReviewPrompt();
    // under the run controller: a scene torn down root by root still has the run when the
    // container's level-end event reads the level
    GameObject::Create("analyticsLevelEventContainer", run->transform())
        ->AddComponent<AnalyticsLevelEventContainer>()
        ->manager = run;
    music::BuildGameplayMusic();
}

} // namespace

void RegisterGameplayScene() {
    SceneManager::Register("3_Gameplay", BuildGameplayScene);
}
