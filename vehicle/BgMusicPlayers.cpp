/*
 * Plays the stored-volume music for the menu and the gameplay scene through one shared base. Awake
 * settles which player is registered in the static instance, and Start then plays the track if the
 * volume is above 0. Both Live methods go through Alive, so a player on its way out no longer
 * counts as registered.
 */
#include "vehicle/BgMusicPlayers.h"

#include "core/ProgressKeys.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/ProgressStore.h"

#include <string>

namespace {
constexpr float kDefaultVolume = 0.5f;

float MusicVolume() {
    return ProgressStore::GetFloat(keys::GameMusic, kDefaultVolume);
}

// A registered player counts until its object goes, not until the frame's end that removes it.
template <class T> T* Alive(const Handle<T>& h) {
    // A destroyed object can still be reached through its handle until the frame ends, so the flag
    // is tested as well as the pointer.
    T* p = h.Get();
    return p && !p->gameObject()->IsBeingDestroyed() ? p : nullptr;
}
} // namespace

void BgMusicPlayer::Start() {
    if (!mAudSrc) {
        Log::Error(std::string(GetType().name()) + " on '" + gameObject()->name +
                   "': no audio source, no music");
        return;
    }
    if (!MusicOn()) return; // silent until the next scene starts
    // The volume is set before Play so that the track does not begin at the source's old level.
    SetVolume();
    mAudSrc->Play();
    Log::Info(std::string(GetType().name()) + ": '" + (mAudSrc->clip ? mAudSrc->clip->name() : "no clip") +
              "' plays at volume " + std::to_string(mAudSrc->volume));
}

bool BgMusicPlayer::MusicOn() {
    return MusicVolume() > 0.0f;
}

void BgMusicPlayer::SetVolume() {
    if (mAudSrc) mAudSrc->volume = MusicVolume();
}

void BgMusicPlayer::Describe(TypeBuilder<BgMusicPlayer>& t) {
    t.Op("SetVolume", &BgMusicPlayer::SetVolume);
    t.Property("isPlaying",
               [](const BgMusicPlayer& p) { return Value(p.mAudSrc && p.mAudSrc->isPlaying()); });
    t.Property("volume", [](const BgMusicPlayer& p) { return Value(p.mAudSrc ? p.mAudSrc->volume : 0.0f); });
    t.Property("heardVolume",
               [](const BgMusicPlayer& p) { return Value(p.mAudSrc ? p.mAudSrc->heardVolume() : 0.0f); });
}

BgMusicManager* BgMusicManager::Live() {
    return Alive(instance);
}

void BgMusicManager::Awake() {
    // This test comes before the registration, so a duplicate never replaces the living player in
    // instance.
    if (Live()) {
        // the music of an earlier scene plays on
        Log::Info("BgMusicManager: a menu music player is alive already; '" + gameObject()->name +
                  "' removes itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Without this the next scene load would take the player away and cut the music.
    SceneManager::DontDestroyOnLoad(gameObject());
}

void BgMusicManager::Describe(TypeBuilder<BgMusicManager>& t) {
    t.StaticProperty("registered", [] { return Value(Live() != nullptr); });
}

BgMusicGamePlay* BgMusicGamePlay::Live() {
    return Alive(instance);
}

void BgMusicGamePlay::Awake() {
    // A second player leaves instance alone but is not destroyed, so its Start still runs.
    if (!Live()) instance = this;
}

void BgMusicGamePlay::Describe(TypeBuilder<BgMusicGamePlay>& t) {
    t.StaticProperty("registered", [] { return Value(Live() != nullptr); });
}

PARKYARD_REGISTER(BgMusicPlayer);
PARKYARD_REGISTER(BgMusicManager);
PARKYARD_REGISTER(BgMusicGamePlay);
