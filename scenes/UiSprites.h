// The interface's pictures, painted in code: round buttons, rounded panels, pedals, a heart, a star, the
// steering wheel and the tutorial's little drawings. Most are white shapes with soft edges, so an image's
// colour tints them; the wheel and the tutorial's drawing carry their own colours.
#pragma once

class UiSprites {
public:
    static constexpr const char* kDisc = "UiDisc";       // a filled circle
    static constexpr const char* kRing = "UiRing";       // a circle's outline
    static constexpr const char* kRounded = "UiRounded"; // a rectangle with rounded corners, 2:1
    static constexpr const char* kCard = "UiCard";       // a square with gently rounded corners, for panels
    static constexpr const char* kPedal = "UiPedal";     // a pedal plate with grooves, 2:3
    static constexpr const char* kHeart = "UiHeart";
    // A button's light and shade in colour, laid over its face in the face's shape: a white sheen
    // over the top half and a dark lip along the bottom edge, so the button stands up off the screen.
    static constexpr const char* kRoundedRelief = "UiRoundedRelief";
    static constexpr const char* kDiscRelief = "UiDiscRelief";
    static constexpr const char* kLock = "UiLock";                   // a padlock
    static constexpr const char* kStar = "UiStar";                   // a five-pointed star, point up
    static constexpr const char* kBayPicture = "UiBayPicture";       // a car in a bay, seen from above
    static constexpr const char* kSteeringWheel = "UiSteeringWheel"; // rim, three spokes and hub, in colour

    // Paints and registers each picture that is not registered yet.
    static void Register();
};
