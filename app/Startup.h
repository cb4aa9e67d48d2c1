// What every run does before its first frame: folders, the progress store, the platform's modules
// and the game's scenes.
#pragma once

#include "app/Options.h"

// Empty when the run may go on; otherwise why it cannot (a --level past its mode's table), and nothing
// has been started. A store that cannot open does not stop a run: it is reported and the run keeps
// its progress in memory.
std::string StartGame(const Options& options, bool window);
// The scene a run opens on: --scene, --demo, a direct start of --mode/--level, else the game's first
// scene. Empty when nothing is to be loaded (a script run that loads its own).
std::string StartSceneFor(const Options& options, bool window);
// The player's stored settings as the platform must hold them from the first frame on: the chosen
// graphics quality and the sound volume on every effect; the settings panel changes them later.
void ApplyStoredSettings();
// Closes the sound device and the progress store cleanly.
void StopGame();
