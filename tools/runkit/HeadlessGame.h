// One headless game in this process, as a headless run starts it, with a fresh progress folder of its
// own that goes with it: the garage's car chosen, the tutorial seen, a level loaded through the
// menu's hand-over values.
#pragma once

#include "core/GameModes.h"

#include <string>

class GamePlayManager;

class HeadlessGame {
public:
    // `assets` empty: the installed or source-tree assets. `verbose` echoes the log.
    HeadlessGame(const std::string& assets, bool verbose);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Why the game could not start, or empty.
    const std::string& error() const { return error_; }

    // Loads the gameplay scene for `level` of `mode` with the garage's `car`, in recording mode or
    // not, and runs its first frame; the run's controller, or nullptr (and error()) when it failed.
    GamePlayManager* Load(GameModes mode, int level, int car, bool recording);

    // Runs one fixed headless frame.
    static void Frame();

private:
    std::string folder_;
    std::string error_;
    bool started_ = false;
};
