// A fresh engine and log per test for the renderer's scene-side parts.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Engine::Reset(); }
};
