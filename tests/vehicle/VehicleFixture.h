// A fresh engine, input and screen for each vehicle test, and the scene pieces the tests share.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Input::Install();
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        Input::Reset();
        Engine::Reset();
    }
    // Headless frames of 1/60 s.
    static void Frames(int n) { Engine::Get().RunFrames(n); }
    // Frames of 0.02 s: one fixed step and one physics step each.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Get().Step(0.02);
    }
    // Runs `make` inside a build scope, as a scene builder would, so its fields are wired before Awake.
    template <class F> static auto Build(F&& make) {
        Engine::Get().BeginBuild();
        auto result = make();
        Engine::Get().EndBuild();
        return result;
    }
};
