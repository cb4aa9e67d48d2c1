// The two ways the program runs: headless in fixed frames, or in a window.
#pragma once

#include "app/Options.h"

int RunHeadless(const Options& options);
int RunWindow(const Options& options);
