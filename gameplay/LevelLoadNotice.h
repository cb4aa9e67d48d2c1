// The word a damaged level gives: its group carries this notice over the play screen, so it shows
// exactly while that level is played, and the first time it shows it also says so on standard error.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class LevelLoadNotice : public Behaviour {
    PARKYARD_BEHAVIOUR(LevelLoadNotice)
public:
    std::string reason; // why the level's file could not be used, naming the file

    void OnEnable() override;

    static constexpr const char* kObjectName = "levelLoadNotice"; // below the level group
    static constexpr const char* kHeading = "This level's file is damaged";
    static constexpr const char* kConsequence = "It plays as an open yard until the file is mended.";

private:
    bool told_ = false;
};
