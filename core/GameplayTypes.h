// The run controller's panels and the recording switch, shared by the gameplay, the recorder and
// the scene builder.
#pragma once

#include "platform/engine/TypeInfo.h"

// The panels of the gameplay canvas; 1 … 8 follow the order of the controller's panel fields.
enum class GameplayUIPanel {
    none = 0,
    playPanel = 1,
    pausePanel = 2,
    revivePanel = 3,
    failPanel = 4,
    completePanel = 5,
    settingsPanel = 6,
    loadingPanel = 7,
    fake_loadingPanel = 8
};
// Whether the drive of the player is being sampled for the AI car.
enum class RecordingState { notRecording = 0, recording = 1 };

template <> struct EnumNames<GameplayUIPanel> {
    static constexpr EnumEntry entries[] = {
        {0, "none"},          {1, "playPanel"},    {2, "pausePanel"},
        {3, "revivePanel"},   {4, "failPanel"},    {5, "completePanel"},
        {6, "settingsPanel"}, {7, "loadingPanel"}, {8, "fake_loadingPanel"}};
};
template <> struct EnumNames<RecordingState> {
    static constexpr EnumEntry entries[] = {{0, "notRecording"}, {1, "recording"}};
};
