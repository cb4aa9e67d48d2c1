// Keeps the scene's lights so the renderer can find the sun.
#include "platform/render/Light.h"

#include <algorithm>

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

Light::~Light() {
    Unlist();
}

Light* Light::Sun() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Light::OnAttached() {
    Lights().push_back(this);
}

void Light::OnDetached() {
    Unlist();
}

void Light::Unlist() {
    auto& list = Lights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
