// Loads the next scene a moment after it starts: the splash's way into the menu.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class LoadScene : public Behaviour {
    PARKYARD_BEHAVIOUR(LoadScene)
public:
    std::string sceneName = "MENU";
    bool asyncLoading = false;
    float loadingDelay = 1.0f; // seconds from start to the load

    void Start() override;
    void Load_Scene();

    static void Describe(TypeBuilder<LoadScene>& t);
};
