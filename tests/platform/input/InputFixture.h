// Input tests start from no fingers, no keys and a 1280 x 720 screen.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Input::Reset(); }
    static void Update() { Input::Update(1.0f / 60.0f); }
};
