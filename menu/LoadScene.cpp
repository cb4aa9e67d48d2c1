/*
 * Loads sceneName once loadingDelay seconds have passed since Start, asynchronously if
 * asyncLoading is set.
 */
#include "menu/LoadScene.h"

#include "platform/engine/SceneManager.h"

void LoadScene::Start() {
    // The method is named by text, so a rename must reach this string too.
    Invoke("Load_Scene", loadingDelay);
}

void LoadScene::Load_Scene() {
    if (asyncLoading)
        SceneManager::LoadSceneAsync(sceneName);
    else
        SceneManager::LoadScene(sceneName);
}

void LoadScene::Describe(TypeBuilder<LoadScene>& t) {
    t.Field("sceneName", &LoadScene::sceneName);
    t.Field("asyncLoading", &LoadScene::asyncLoading);
    t.Field("loadingDelay", &LoadScene::loadingDelay);
    t.Op("Load_Scene", &LoadScene::Load_Scene);
}

PARKYARD_REGISTER(LoadScene);
