// The splash's title animation: the title slides in (the moving phase), then swells and settles (the
// scaling phase). Its moments start the menu music and play the two splash sounds, all silent while
// the music volume is 0.
#pragma once

#include "platform/engine/Behaviour.h"

class AudioClip;
class AudioSource;
class RectTransform;

class SplashAnimation : public Behaviour {
    PARKYARD_BEHAVIOUR(SplashAnimation)
public:
    AudioSource* audioSource = nullptr;
    const AudioClip* movingClip = nullptr;
    const AudioClip* scalingClip = nullptr;
    GameObject* bgMusicObj = nullptr; // the menu music player, inactive until the music starts
    RectTransform* title = nullptr;   // what the animation moves and scales
    float movingSeconds = 0.7f;
    float scalingSeconds = 0.6f;
    float startOffset = -900.0f; // reference units left of its resting place where the title starts

    void Start() override;
    void Update() override;

    void StartBgMusic();
    void PlayMovingAudio();
    void PlayScalingAudio();

    static void Describe(TypeBuilder<SplashAnimation>& t);

private:
    float elapsed_ = 0.0f;
    bool scalingStarted_ = false;
    Vector2 restPosition_{};
};
