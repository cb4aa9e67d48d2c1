// Screen point to world ray, matching the renderer's perspective (the same field of view and aspect).
#include "app/inspect/PointerRay.h"

#include <algorithm>
#include <cmath>

PointerRay RayThroughScreenPoint(Vector3 position, Quaternion rotation, float fieldOfViewDegrees,
                                 Vector2 screenSize, Vector2 point) {
    Vector2 size = glm::max(screenSize, Vector2(1.0f));
    // -1 .. 1 across the view on each axis, y up like the point
    Vector2 ndc = point / size * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f)) * 0.5f);
    float aspect = size.x / size.y;
    Vector3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f};
    return {position, Vec3::Normalized(rotation * local)};
}
