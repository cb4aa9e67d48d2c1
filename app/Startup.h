// What every run does before its first frame: folders, the progress store, the platform's modules
// and the game's scenes.
#pragma once

#include "app/Options.h"

// False when the run cannot start (logged and printed).
bool StartGame(const Options& options, bool window);
// Closes the progress store cleanly.
void StopGame();
