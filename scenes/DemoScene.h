// The "demo" scene: a small yard with parking bays, parked cars, obstacles and a car in the middle,
// seen by a slowly circling camera, with a few interface elements over it. It shows what the
// renderer draws and is what a window run opens until the game's own scenes exist.
#pragma once

// Registers the builder under "demo".
void RegisterDemoScene();
