/*
 * Makes the two background music objects from one template; they differ only in the player
 * component, the object's name and the clip, and the menu's one is also switched off before it is
 * returned.
 */
#include "scenes/MusicBuilder.h"

#include "vehicle/BgMusicPlayers.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace {
template <class Player> GameObject* MusicObject(const char* name, const char* clip) {
    GameObject* go = GameObject::Create(name);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClips::Get(clip);
    source->loop = true;
    source->music = true;
    source->playOnAwake = false; // the player decides, by the music volume at the scene's start
    // The source is assigned after AddComponent returns, so a player's constructor cannot use
    // mAudSrc yet.
    go->AddComponent<Player>()->mAudSrc = source;
    return go;
}
} // namespace

namespace music {
GameObject* BuildMenuMusic() {
    GameObject* go = MusicObject<BgMusicManager>("bgMusicObj", "MenuMusic");
    go->SetActive(false);
    return go;
}

GameObject* BuildGameplayMusic() {
    return MusicObject<BgMusicGamePlay>("bgMusicGamePlay", "GameplayMusic");
}
} // namespace music
