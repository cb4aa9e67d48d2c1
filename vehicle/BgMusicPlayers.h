// The background music: the menu's player, which survives scene loads so that the music runs on from
// the splash into the menu, and the gameplay scene's own. A player plays when its scene starts with
// the music volume above 0; one that did not start then stays silent until the next scene, whatever
// the volume does meanwhile.
#pragma once

#include "platform/engine/Behaviour.h"

class AudioSource;

// What both players share: the source that plays the track, at the volume of "GAME_MUSIC".
class BgMusicPlayer : public Behaviour {
    PARKYARD_BEHAVIOUR(BgMusicPlayer)
public:
    AudioSource* mAudSrc = nullptr; // looped, marked as music, not playing by itself

    // Whether a scene starting now starts its music: the stored volume ("GAME_MUSIC") is above 0.
    static bool MusicOn();

    void Start() override;
    // The source's volume becomes "GAME_MUSIC" (default 0.5); a source that is not playing stays silent.
    void SetVolume();

    static void Describe(TypeBuilder<BgMusicPlayer>& t);
};

// The menu's player. The first to wake is kept across scene loads; a later one (the menu builds its
// own for a player who did not come through the splash) removes itself as it wakes.
class BgMusicManager final : public BgMusicPlayer {
    PARKYARD_BEHAVIOUR(BgMusicManager)
public:
    using BaseType = BgMusicPlayer;
    static inline Handle<BgMusicManager> instance;

    // The registered player while it lives, else null; the console reads it as `registered`.
    static BgMusicManager* Live();
    void Awake() override;

    static void Describe(TypeBuilder<BgMusicManager>& t);
};

// The gameplay scene's player: registered when no other is alive; a second one plays unregistered.
class BgMusicGamePlay final : public BgMusicPlayer {
    PARKYARD_BEHAVIOUR(BgMusicGamePlay)
public:
    using BaseType = BgMusicPlayer;
    static inline Handle<BgMusicGamePlay> instance;

    static BgMusicGamePlay* Live();
    void Awake() override;

    static void Describe(TypeBuilder<BgMusicGamePlay>& t);
};
