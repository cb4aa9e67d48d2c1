// A fresh engine with input and the UI installed, a 1920 x 1080 screen (one pixel per reference
// unit), builders for canvases and widgets, and scripted fingers.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The last list the UI handed over (defined in UiSink.cpp, standing in for the renderer).
extern UiDrawList gSubmitted;
extern int gSubmitCount;

// A behaviour with named operations, as a scene's controller would have.
class ClickTarget : public Behaviour {
    PARKYARD_BEHAVIOUR(ClickTarget)
public:
    std::vector<std::string> calls;
    static void Describe(TypeBuilder<ClickTarget>& t) {
        t.Op("Ping", &ClickTarget::Ping);
        t.Op("StartGame", &ClickTarget::StartGame);
        t.Op("SetVolume", &ClickTarget::SetVolume);
        t.Op("SetRecording", &ClickTarget::SetRecording);
    }
    void Ping() { calls.push_back("Ping"); }
    void StartGame(int level) { calls.push_back("StartGame " + std::to_string(level)); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void SetRecording(bool on) { calls.push_back(on ? "SetRecording on" : "SetRecording off"); }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Input::Reset();
        EventSystem::Reset();
        UiSystem::Install();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        EventSystem::Reset();
        Screen::SetSize(1280, 720);
    }

    static Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A widget object under `parent`, centred on the parent's centre plus `offset`.
    static GameObject* MakeObject(const std::string& name, Component* parent, Vector2 offset = {0, 0},
                                  Vector2 size = {200, 100}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->GetComponent<RectTransform>() ? go->GetComponent<RectTransform>()
                                                     : go->AddComponent<RectTransform>();
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        return go;
    }
    static Image* MakeImage(const std::string& name, Component* parent, Vector2 offset = {0, 0},
                            Vector2 size = {200, 100}) {
        return MakeObject(name, parent, offset, size)->AddComponent<Image>();
    }
    // An image with a button that counts its clicks.
    static Button* MakeButton(const std::string& name, Component* parent, int* clicks,
                              Vector2 offset = {0, 0}, Vector2 size = {200, 100}) {
        Image* img = MakeImage(name, parent, offset, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    static void Frames(int n) { Engine::Get().RunFrames(n); }
    // A finger down for one frame and up in the next, as a quick tap.
    static void Tap(Vector2 at, int finger = 1) {
        ScriptedInput::PressFinger(finger, at);
        Frames(1);
        ScriptedInput::ReleaseFinger(finger, at);
        Frames(1);
    }
    static Vector2 Centre() { return {960, 540}; }
};
