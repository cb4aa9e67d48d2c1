// The two ways the program runs: headless in fixed frames, or in a window.
#pragma once

#include "app/Options.h"

class FrameDriver;

int RunHeadless(const Options& options);
int RunWindow(const Options& options);
// The console script of --script with its frames run by `frames` (null: headless); its exit status.
int RunScript(const Options& options, FrameDriver* frames);
