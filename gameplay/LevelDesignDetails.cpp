// A level group's type, known by name so the console can reach its parts.
#include "gameplay/LevelDesignDetails.h"

PARKYARD_REGISTER(LevelDesignDetails);
