// The listener's volume is the mixer's master volume.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

float AudioListener::volume() {
    return AudioSystem::mixer().masterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::mixer().SetMasterVolume(volume);
}
