// The engine's table of graphics quality levels, from "Very Low" (0) to "Ultra" (5). Low levels buy
// frame time on weak or software GPUs by dropping shadows and pulling the view in behind the fog;
// high levels add finer shadows and smooth edges. Every level keeps the yard readable.
#pragma once

#include <string>
#include <vector>

// What one level asks of the renderer.
struct QualityLevel {
    int shadowMapSize = 0;       // pixels per side; 0: no shadows
    bool softShadows = false;    // four filtered taps instead of one
    float shadowDistance = 1.0f; // factor on the sun's shadow distance
    int msaaSamples = 0;         // samples per pixel of the 3D view; 0: no multisampling
    float drawDistance = 0.0f;   // metres; nothing farther is drawn; 0: the camera's far plane
    float renderScale = 1.0f;    // share of the window's width and height the 3D view is drawn at
    bool plainShading = false;   // sun, sky and fog only: no highlights, no shadow lookups
    // The most a mesh's low-detail stand-in may stray from it, in pixels of the 3D view; below half
    // a pixel the swap can't be seen.
    float detailPixels = 0.5f;

    bool operator==(const QualityLevel&) const = default;
};

// How far the camera sees and where its fog lies once a level's draw distance is applied.
struct ViewLimits {
    float farPlane; // metres
    bool fog;
    float fogStart; // metres
    float fogEnd;   // metres
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Levels outside 0..5 are refused with a log line and change nothing.
    static void SetQualityLevel(int level);

    // The current level's entry, and any level's (level clamped to the table).
    static const QualityLevel& current();
    static const QualityLevel& Level(int level);

    // A short draw distance hides its cut-off edge in the fog: the fog is switched on and squeezed
    // so it is full where drawing stops, keeping its start in proportion.
    static ViewLimits LimitView(const QualityLevel& level, float cameraFar, bool fog, float fogStart,
                                float fogEnd);

    // What the current level asks of the renderer.
    static int shadowMapSize(); // pixels per side; 0: no shadows
    static bool softShadows();
};
