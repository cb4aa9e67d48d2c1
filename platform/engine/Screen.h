// The size of the drawing surface in pixels. The window sets it; headless runs keep 1280 x 720.
#pragma once

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
