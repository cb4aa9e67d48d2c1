// The sun of a scene: one directional light shining along its transform's forward, with shadows.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <vector>

enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;  // 0 no darkening .. 1 only ambient light in shadow
    float shadowDistance = 45.0f; // metres from the camera that shadows reach

    // The first active and enabled light; nullptr when the scene has none.
    static Light* Sun();

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    void Unlist();
};
