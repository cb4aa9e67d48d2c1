// The ears of the game: one volume over every sound.
#pragma once

class AudioListener {
public:
    static float volume(); // 0..1
    // Kept within 0..1.
    static void SetVolume(float volume);
};
