// Device facts: the memory override that tests and the command line use, the meminfo parser that
// backs the system reading, and real values that a feedback mail could carry.
#include "platform/services/DeviceInfo.h"

#include <gtest/gtest.h>

TEST(DeviceInfoTest, TheOverrideWinsUntilCleared) {
    int real = DeviceInfo::SystemMemoryMB();
    struct Case {
        int set;
        int expected; // -1: the system's figure
    } cases[] = {{1024, 1024}, {1025, 1025}, {2048, 2048}, {4097, 4097}, {0, -1}, {512, 512}, {-5, -1}};
    for (const Case& c : cases) {
        DeviceInfo::SetSystemMemoryOverride(c.set);
        EXPECT_EQ(DeviceInfo::SystemMemoryMB(), c.expected < 0 ? real : c.expected) << "override " << c.set;
    }
    DeviceInfo::SetSystemMemoryOverride(0);
}

TEST(DeviceInfoTest, TheSystemsFiguresAreSane) {
    DeviceInfo::SetSystemMemoryOverride(0);
    int memory = DeviceInfo::SystemMemoryMB();
    EXPECT_GE(memory, 256);
    EXPECT_LE(memory, 64 * 1024 * 1024);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
    EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
    EXPECT_EQ(DeviceInfo::ApplicationVersion().find_first_not_of("0123456789."), std::string::npos)
        << DeviceInfo::ApplicationVersion();
}

TEST(DeviceInfoTest, MemInfoGivesMegabytesOfTheTotalLine) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"MemTotal:       16318412 kB\nMemFree:  1000 kB\n", 15935},
        {"MemFree:  1000 kB\nMemTotal: 2097152 kB\n", 2048},
        {"MemTotal: 1048575 kB\n", 1023},
        {"MemFree:  1000 kB\n", -1},
        {"MemTotal: lots\n", -1},
        {"MemTotal: 4096 MB\n", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceInfo::ParseMemInfoMB(c.text), c.expected) << c.text;
}
