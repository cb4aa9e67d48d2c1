/*
 * Animates the title from accumulated frame time. Start places it at its offset and begins the
 * music and first sound; Update then derives position and scale from elapsed_ rather than from the
 * previous frame, so the path does not depend on the frame rate.
 */
#include "menu/SplashAnimation.h"

#include "vehicle/BgMusicPlayers.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
// Cubic ease-out, fast at first and slow at the end: 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
float EaseOut(float k) {
    return 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
}
} // namespace

void SplashAnimation::Start() {
    if (title) {
        // Saved before the title is moved, as Update measures every position from it.
        restPosition_ = title->anchoredPosition;
        title->anchoredPosition = restPosition_ + Vector2{startOffset, 0}; // the first frame shows the start
    }
    StartBgMusic();
    PlayMovingAudio();
}

void SplashAnimation::Update() {
    elapsed_ += Time::deltaTime();
    if (!title) return;
    float move = std::clamp(elapsed_ / movingSeconds, 0.0f, 1.0f);
    // With the default offset, half the moving time leaves -900 * 0.125 = -112.5 units to go; at
    // the end the offset is 0.
    title->anchoredPosition = restPosition_ + Vector2{startOffset * (1.0f - EaseOut(move)), 0};
    if (move < 1.0f) return;
    // Update passes here every frame once the slide is over, so the flag keeps the sound from
    // restarting.
    if (!scalingStarted_) {
        scalingStarted_ = true;
        PlayScalingAudio();
    }
    // swells past its size and settles back
    float k = std::clamp((elapsed_ - movingSeconds) / scalingSeconds, 0.0f, 1.0f);
    // Half a sine wave: scale 1 at k = 0, 1.25 at k = 0.5 and back to about 1 at k = 1.
    float s = 1.0f + 0.25f * std::sin(k * 3.14159265f);
    title->transform()->SetLocalScale({s, s, 1.0f});
}

void SplashAnimation::StartBgMusic() {
    if (BgMusicPlayer::MusicOn() && bgMusicObj) bgMusicObj->SetActive(true);
}

void SplashAnimation::PlayMovingAudio() {
    if (!BgMusicPlayer::MusicOn() || !audioSource) return;
    audioSource->clip = movingClip;
    audioSource->Play();
}

void SplashAnimation::PlayScalingAudio() {
    if (!BgMusicPlayer::MusicOn() || !audioSource) return;
    audioSource->clip = scalingClip;
    audioSource->Play();
}

void SplashAnimation::Describe(TypeBuilder<SplashAnimation>& t) {
    t.Op("StartBgMusic", &SplashAnimation::StartBgMusic);
    t.Op("PlayMovingAudio", &SplashAnimation::PlayMovingAudio);
    t.Op("PlayScalingAudio", &SplashAnimation::PlayScalingAudio);
}

PARKYARD_REGISTER(SplashAnimation);
