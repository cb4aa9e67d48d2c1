// The gameplay scene "3_Gameplay": every level group of both tables, the five player cars, the
// follow camera, the driving input, the run controller and its canvases.
#pragma once

// Registers the builder under "3_Gameplay".
void RegisterGameplayScene();
