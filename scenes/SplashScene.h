// The splash scene "splash": the title's animation and its two sounds, then the menu.
#pragma once

// Registers the builder under "splash".
void RegisterSplashScene();
