// A headless game on a fresh data folder for the whole suite, and a console on the console's test
// scene, loaded anew for each test; what the console prints is kept.
#pragma once

#include "app/Startup.h"
#include "app/console/Console.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

class ConsoleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("parkyard-console-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        Options options;
        options.headless = true;
        options.dataDir = folder_.string();
        ASSERT_EQ(StartGame(options, false), "");
    }
    static void TearDownTestSuite() {
        StopGame();
        std::filesystem::remove_all(folder_);
    }
    void SetUp() override {
        console_.print = [this](const std::string& s) { printed_.push_back(s); };
        ASSERT_EQ(Run("scene console_test"), 0);
    }

    // Runs one line; printed_ holds what it printed.
    int Run(const std::string& line) {
        printed_.clear();
        return console_.RunLine(line);
    }
    std::string Printed() const { return printed_.empty() ? "" : printed_.back(); }

    static inline std::filesystem::path folder_;
    Console console_{"console"};
    std::vector<std::string> printed_;
};
