// The background music objects: a looped track on a source marked as music, so that the sound
// volume leaves it alone, and the player that starts it.
#pragma once

class GameObject;

namespace music {
// "bgMusicObj", inactive: the splash or the menu activates it when the music is on, and it then
// survives scene loads.
GameObject* BuildMenuMusic();
// "bgMusicGamePlay", live from the gameplay scene's start.
GameObject* BuildGameplayMusic();
} // namespace music
