// Starting the game for a benchmark: the log kept quiet, a data folder of the benchmark's own under the
// temporary folder (emptied first, so every run starts as a first install), then the game's start-up.
// Returns the folder, for the benchmark to remove when it is done.
#pragma once

#include "app/Options.h"
#include "app/Startup.h"

#include "platform/engine/Log.h"

#include <filesystem>
#include <string>

namespace bench {
inline std::filesystem::path StartBenchGame(Options options, const std::string& name) {
    Log::SetEcho(false);
    auto data = std::filesystem::temp_directory_path() / ("parkyard-bench-" + name);
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    StartGame(options, false);
    return data;
}
} // namespace bench
