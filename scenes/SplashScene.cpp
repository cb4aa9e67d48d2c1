/*
 * Builds the opening screen and registers it under the name "splash". Registration only hands over
 * the build function; the objects are made when the scene manager runs it. One object then carries
 * the sound source, the title animation and the loader that leads on to the main menu.
 */
#include "scenes/SplashScene.h"

#include "menu/LoadScene.h"
#include "menu/SplashAnimation.h"
#include "scenes/MusicBuilder.h"
#include "scenes/UiBuilder.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {

using ui::At;
using ui::Label;

void BuildSplashScene(Scene&) {
    GameObject* rig = GameObject::Create("splashCamera");
    // The same colour as the backdrop, so no edge shows where the backdrop does not reach.
    rig->AddComponent<Camera>()->backgroundColor = {0.05f, 0.07f, 0.11f, 1};

    Canvas* canvas = ui::MakeCanvas("canvas_splash", 0);
    Transform* c = canvas->transform();
    ui::MakeImage("backdrop", c, At(0.5f, 0.5f, 0, 0, 1920, 1080), {0.05f, 0.07f, 0.11f, 1});
    // Both lines of text are children of this rect, so moving or scaling it carries them together.
    GameObject* title = ui::MakeRect("title", c, At(0.5f, 0.5f, 0, 40, 1400, 300));
    Label("name", title->transform(), At(0.5f, 0.5f, 0, 30, 1400, 200), "PARKYARD", 180, ui::colors::kGold,
          true);
    Label("tagline", title->transform(), At(0.5f, 0.5f, 0, -100, 1400, 60), "Park it perfectly.", 44,
          ui::colors::kCaption, true);

    GameObject* splash = GameObject::Create("splashAnimation");
    auto* audio = splash->AddComponent<AudioSource>();
    // The source stays silent on waking; the animation holds it together with the two clips to
    // play.
    audio->playOnAwake = false;
    auto* animation = splash->AddComponent<SplashAnimation>();
    animation->audioSource = audio;
    animation->movingClip = AudioClips::Get("SplashMoving");
    animation->scalingClip = AudioClips::Get("SplashScaling");
    animation->title = title->GetComponent<RectTransform>();
    animation->bgMusicObj = music::BuildMenuMusic();

    auto* load = splash->AddComponent<LoadScene>();
    load->sceneName = "2_MainMenu";
    load->loadingDelay = 2.2f; // the animation has had its moment
}

} // namespace

void RegisterSplashScene() {
    SceneManager::Register("splash", BuildSplashScene);
}
