// Sound output and its place in the frame. Headless runs and tests use the silent backend, in which
// voices advance with the frame's real time but make no sound; windowed runs open the sound device
// through SDL2_mixer (SDL_AUDIODRIVER=dummy gives a device without hardware).
#pragma once

#include "platform/audio/AudioMixer.h"

class AudioSource;

enum class AudioBackend { Silent, Device };

class AudioSystem {
public:
    // Registers the per-frame step and opens the backend; a device that cannot open logs and falls
    // back to silence. Installing again switches the backend.
    static void Install(AudioBackend backend = AudioBackend::Silent);
    // Closes the device, if one is open, and stops every voice.
    static void Shutdown();
    static AudioBackend backend();

    static AudioMixer& mixer();
    // Sources with sounds in the mixer, synced each frame; sources add and remove themselves.
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    // The per-frame step: syncs the sources, and in silence moves the voices on by `seconds`.
    static void Step(float seconds);
};
