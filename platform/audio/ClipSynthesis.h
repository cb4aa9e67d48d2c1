// The game's sounds, made from oscillators and noise so the game ships no recordings. Each function
// returns a fresh mono clip; the same call gives the same samples every time.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>

namespace ClipSynthesis {
// A seamless 0.5 s loop of a low four-stroke drone; the game raises its pitch with the car's speed.
std::unique_ptr<AudioClip> EngineHum();
// A short, dull knock for a hit on a hurdle.
std::unique_ptr<AudioClip> CollisionThump();
// Two alternating siren tones, 2.4 s, that also loop seamlessly.
std::unique_ptr<AudioClip> CarAlarm();
// A crisp 60 ms tick for buttons.
std::unique_ptr<AudioClip> ButtonClick();
// A clean 70 ms beep of the parking sensors.
std::unique_ptr<AudioClip> SensorBeep();
// The sensors' steady tone at the same pitch, a seamless 0.5 s loop.
std::unique_ptr<AudioClip> SensorTone();
// The splash logo sliding in: a swelling whoosh.
std::unique_ptr<AudioClip> SplashMoving();
// The splash logo growing: a rising four-note chime.
std::unique_ptr<AudioClip> SplashScaling();
// A calm 38.4 s loop for the menus: a tune over pads, a walking bass and a broken chord, sixteen
// bars in two halves.
std::unique_ptr<AudioClip> MenuMusic();
// A driving 30 s loop for play: octave bass, kick, hats, a pad and a syncopated lead, sixteen bars.
std::unique_ptr<AudioClip> GameplayMusic();
} // namespace ClipSynthesis
