// Telling the player about a damaged level.
#include "gameplay/LevelLoadNotice.h"

#include "platform/engine/Log.h"

#include <cstdio>

PARKYARD_REGISTER(LevelLoadNotice);

void LevelLoadNotice::OnEnable() {
    if (told_) return; // a restart shows the group again; once is enough
    told_ = true;
    std::string line = std::string("Levels: ") + kHeading + ": " + reason + ". " + kConsequence;
    Log::Error(line);
    // The log reaches standard error only in verbose runs; a player without them must hear of it too.
    if (!Log::echo()) std::fprintf(stderr, "%s\n", line.c_str());
}
