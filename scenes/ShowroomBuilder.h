// The showroom behind the menu: the player's car on a lit turntable in a garage hall, with the
// menu camera framing it in the left half of the screen, clear of the buttons down the right.
#pragma once

class ShowroomBuilder {
public:
    // Builds the hall, its lighting and camera, and puts car `car` (as the garage orders them) on
    // the turntable, named "turntable" (it spins on its own and follows a drag).
    static void Build(int car);
};
