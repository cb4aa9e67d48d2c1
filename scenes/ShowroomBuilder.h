// The showroom behind the menu: the player's car on a lit turntable in a garage hall, with the
// menu camera framing it in the left half of the screen, clear of the buttons down the right.
#pragma once

#include <vector>

class GameObject;

class ShowroomBuilder {
public:
    // Builds the hall, its lighting and camera, and every car of the garage on the turntable, named
    // "turntable" (it spins on its own and follows a drag): the models "allCars[0]" … in garage
    // order, all inactive. The garage shows one at a time.
    static std::vector<GameObject*> Build();
};
