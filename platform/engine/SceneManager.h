// Scenes by name: builders register under a name; a load switches at the end of the frame, or in
// the background with a progress value that advances over a few frames first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Scene;

// A scene builder creates the scene's objects and wires their references, as a scene editor would.
// Awake and OnEnable run for all of them once the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

struct AsyncOperation {
    float progress = 0.0f; // 0 ... 1; reaches 1 on the frame of the switch
    bool isDone = false;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // Switches to the scene at the end of this frame. Unknown names are logged and ignored.
    static void LoadScene(const std::string& name);
    // Starts a background load; the switch happens a few frames later, at a frame's end.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches now, outside the frame loop (the automation console, tests and the program's start).
    static bool LoadSceneNow(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* persistentScene();
    // Moves a root object (and everything below it) to the persistent scene.
    static void DontDestroyOnLoad(GameObject* obj);
};
