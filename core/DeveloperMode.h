// Whether the game runs for its developers (`--developer`): the menu then offers the tools a player
// never sees, such as recording a drive for the AI car. Set once at start-up, before any scene.
#pragma once

struct DeveloperMode {
    static inline bool enabled = false;
};
