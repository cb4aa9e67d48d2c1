// Frames of a yard-sized scene (one car, 60 obstacles, 40 widgets) drawn by the GL renderer with
// the camera circling the yard: the median frame time, set against a frame that only
// clears the screen in the same run, and the draw calls per frame. Runs under Xvfb or, without a
// display, through SDL's offscreen driver.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CarModel.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The one string goes both to the Material constructor and into mainTexture. The result is shared,
// so a later change to it shows on every object placed with it.
std::shared_ptr<Material> Textured(const char* texture, Vector2 tiling, Color color = Color::White()) {
    auto m = std::make_shared<Material>(texture, color);
    m->mainTexture = texture;
    m->mainTextureScale = tiling;
    return m;
}

// Mesh and material arrive as shared pointers and are moved into the renderer, so many objects can
// stand on one mesh. The ground planes pass false for casts.
void Place(const std::string& name, Vector3 p, float yaw, std::shared_ptr<Mesh> mesh,
           std::shared_ptr<Material> m, bool casts = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(p);
    go->transform()->SetEulerAngles({0, yaw, 0});
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(m))->castShadows = casts;
}

// 40 widgets as a gameplay screen has them: 25 panels, bars and rings, and 15 labels.
void BuildWidgets() {
    Transform* canvas = GameObject::Create("canvas")->AddComponent<Canvas>()->transform();
    auto place = [canvas](const std::string& name, int i, Vector2 size) {
        GameObject* go = GameObject::Create(name, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors sit on the same point, so the position below is an offset from it, with
        // negative y running down the screen.
        rt->anchorMin = rt->anchorMax = {0, 1};
        // Five widgets to a row: i = 7 is column 2, row 1, which gives x = 120 + 520 = 640 and y =
        // -60 - 110 = -170.
        rt->anchoredPosition = {120.0f + static_cast<float>(i % 5) * 260.0f,
                                -60.0f - static_cast<float>(i / 5) * 110.0f};
        rt->sizeDelta = size;
        return go;
    };
    for (int i = 0; i < 25; ++i) {
        Image* image = place("panel", i, {220, 80})->AddComponent<Image>();
        image->color = {0.1f, 0.12f, 0.16f, 0.7f};
        // The last panel of each row (i = 4, 9, 14, 19, 24) is drawn as a partly filled image,
        // five in all.
        if (i % 5 == 4) {
            image->type = Image::Type::Filled;
            image->SetFillAmount(0.6f);
        }
    }
    // The labels use the same grid from index 0, so they lie over the first three rows of panels.
    for (int i = 0; i < 15; ++i) {
        Text* text = place("label", i, {200, 60})->AddComponent<Text>();
        text->text = "Label " + std::to_string(i);
        text->fontSize = 36;
    }
}

void BuildYard(Scene&) {
    // Registered before the materials below refer to these textures by name.
    ProceduralTextures::RegisterYardTextures();
    GameObject::Create("sun")->AddComponent<Light>();
    GameObject::Find("sun")->transform()->SetEulerAngles({45, -35, 0});
    Place("grass", {0, 0, 0}, 0, Mesh::Plane(200, 200), Textured(ProceduralTextures::kGrass, {50, 50}),
          false);
    // Raised 0.01 above the grass, with the bays at 0.02, because surfaces at equal height would
    // flicker through each other.
    Place("yard", {0, 0.01f, 0}, 0, Mesh::Plane(40, 50), Textured(ProceduralTextures::kAsphalt, {7, 9}),
          false);
    // The bays are spaced by their own width, so the six touch: centres run from x = -6.5 to 6.5.
    // They share one mesh but each has its own texture.
    auto bay = Mesh::Plane(2.6f, 5.2f);
    for (int i = 0; i < 6; ++i)
        Place("bay", {-6.5f + 2.6f * i, 0.02f, 20}, 0, bay,
              Textured(ProceduralTextures::ParkingBaseName(false, i + 1).c_str(), {1, 1}), false);

    // 60 obstacles of four kinds, scattered over the yard.
    auto barrier = Mesh::RoundedBox({2.4f, 0.9f, 0.35f}, 0.06f);
    auto block = Mesh::RoundedBox({1, 0.7f, 1}, 0.08f);
    auto cone = Mesh::Cone(0.22f, 0.03f, 0.7f, 16);
    auto kerb = Mesh::Box({3, 0.18f, 0.3f});
    auto hazard = Textured(ProceduralTextures::kHazard, {2, 0.5f});
    auto concrete = Textured(ProceduralTextures::kConcrete, {1, 1});
    auto kerbs = Textured(ProceduralTextures::kKerb, {1.5f, 1});
    auto orange = std::make_shared<Material>("cone", Color{1, 0.42f, 0.05f, 1});
    for (int i = 0; i < 60; ++i) {
        // Position follows from the index alone, so every run draws the same layout. For i = 5, x
        // = -17 + 35 % 35 = -17 and z = -22 + 65 % 40 = 3, and 5 % 4 makes it a block.
        float x = -17.0f + static_cast<float>((i * 7) % 35), z = -22.0f + static_cast<float>((i * 13) % 40);
        // Each y is half the height of the mesh, which rests it on the ground: 0.45 for the 0.9
        // barrier, 0.09 for the 0.18 kerb. Change both together.
        switch (i % 4) {
        case 0:
            Place("barrier", {x, 0.45f, z}, static_cast<float>(i * 30), barrier, hazard);
            break;
        case 1:
            Place("block", {x, 0.35f, z}, 0, block, concrete);
            break;
        case 2:
            Place("cone", {x, 0.35f, z}, 0, cone, orange);
            break;
        default:
            Place("kerb", {x, 0.09f, z}, 90, kerb, kerbs);
            break;
        }
    }
    CarModel::Build("car");
    BuildWidgets();
    GameObject* cam = GameObject::Create("camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
}

void BuildEmpty(Scene&) {
    GameObject::Create("camera")->AddComponent<Camera>();
}

// The time is a median, but the two counts are the highest seen in a measured frame.
struct Measure {
    double medianMs = 0;
    int drawCalls = 0;
    int triangles = 0;
};

// Needs frames of at least 1, since the median is read from the list of measured times.
Measure RunFrames(GlRenderer& renderer, int warmup, int frames) {
    std::vector<double> times;
    int drawCalls = 0, triangles = 0;
    for (int f = 0; f < warmup + frames; ++f) {
        if (Camera* c = Camera::current()) {
            // The angle comes from the frame number, not the clock, so a slow machine sees the
            // same views as a fast one. The yard's 330 frames turn the camera about 3.3 radians, a
            // little over half a circle.
            float a = static_cast<float>(f) * 0.01f;
            c->transform()->SetPosition({std::sin(a) * 18.0f, 7.0f, std::cos(a) * 18.0f});
            c->transform()->LookAt(Vec3::zero);
        }
        // The clock starts after the camera has moved, so only the engine step and the drawing are
        // timed.
        auto start = std::chrono::steady_clock::now();
        Engine::Get().Step(Engine::kHeadlessFrame);
        // GL commands may still be queued when Step returns; waiting here puts their execution
        // inside the measured time.
        gl.Finish();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (f >= warmup) {
            times.push_back(ms);
            drawCalls = std::max(drawCalls, renderer.lastFrame().drawCalls);
            triangles = std::max(triangles, renderer.lastFrame().triangles);
        }
    }
    std::sort(times.begin(), times.end());
    // With an even count this takes the upper of the two middle values: index 50 of 100.
    return {times[times.size() / 2], drawCalls, triangles};
}

} // namespace

int main() {
    // Set before the window opens, because SDL picks its video driver when video starts. A driver
    // already chosen in the environment is kept.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    if (!window.Open(1280, 720, "bench_render")) {
        std::fprintf(stderr, "bench_render: no window (%s)\n",
                     Log::Lines().empty() ? "" : Log::Lines().back().text.c_str());
        return 1;
    }
    // Declared after the window, so it is destroyed before it.
    GlRenderer renderer;
    if (!renderer.Init()) return 1;
    UiSystem::Install();
    Engine::Get().AddModule(&renderer);
    SceneManager::Register("bench_empty", BuildEmpty);
    SceneManager::Register("bench_yard", BuildYard);

    SceneManager::LoadSceneNow("bench_empty");
    Measure empty = RunFrames(renderer, 20, 100);
    SceneManager::LoadSceneNow("bench_yard");
    Measure yard = RunFrames(renderer, 30, 300);
    // The engine was given the address of a local, so it has to let go before main returns.
    Engine::Get().RemoveModule(&renderer);

    std::printf("clear-only frame %.2f ms; yard frame %.2f ms (%.1fx); %d draw calls, %d triangles\n",
                empty.medianMs, yard.medianMs, yard.medianMs / std::max(empty.medianMs, 1e-3), yard.drawCalls,
                yard.triangles);
    // 16.7 ms is one frame at 60 per second. A missed goal does not change the exit code.
    std::printf("BENCH render.frame_ms %.2f ms goal <= 16.7\n", yard.medianMs);
    std::printf("BENCH render.draw_calls %d calls goal <= 120\n", yard.drawCalls);
    return 0;
}
