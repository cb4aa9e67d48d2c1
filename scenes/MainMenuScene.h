// The menu scene "2_MainMenu": a showroom with the chosen car on a turntable, and the menu's canvas
// with its ten panels, wired to the menu's controller, the modes panel and the five level screens.
#pragma once

// Registers the builder under "2_MainMenu".
void RegisterMainMenuScene();
