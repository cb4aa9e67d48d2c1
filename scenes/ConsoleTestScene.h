// "console_test": a small scene that exercises every console command (widgets, keys, fields).
#pragma once

void RegisterConsoleTestScene();
