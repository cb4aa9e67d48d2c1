// The AI race of the level checker at run time: one run in this process, and every level's runs in
// child processes with the table they make.
#pragma once

#include "tools/levelcheck/AiRaces.h"

#include <string>
#include <vector>

// Drives `run` in this process and prints its result line.
int RaceOne(const RaceRun& run, const std::string& assets, bool verbose);
// Races every stored drive of each of `levels`; 0 when every race was won, 1 otherwise.
int RaceAll(const std::string& self, const std::vector<int>& levels, int jobs, const std::string& assets,
            bool verbose);
