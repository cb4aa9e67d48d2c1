// The names of the game's enumerations: each value's name is what level files, the console, the
// command line and analytics write, so a renamed or duplicated entry breaks files and scripts.
#include "core/GameModes.h"
#include "core/LevelLayout.h"
#include "core/VehicleTypes.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// An expected pair, written out by hand in the tests so that the table under test is compared with
// something independent of it.
template <NamedEnum E> struct Named {
    E value;
    const char* name;
};

// Every value of the enumeration has exactly `names`, and reads back from it.
template <NamedEnum E> void ExpectNames(const std::vector<Named<E>>& names) {
    // Comparing the counts catches a table entry that the test's list lacks, which the loop below
    // would not notice since it only walks the expected pairs.
    ASSERT_EQ(std::size(EnumNames<E>::entries), names.size()) << "a value without a name, or a name too many";
    for (const Named<E>& n : names) {
        // Both sides are optionals of string views, so the characters are compared and not the
        // pointers, and a missing name fails the check without being dereferenced.
        EXPECT_EQ(EnumName(n.value), std::optional<std::string_view>(n.name)) << n.name;
        EXPECT_EQ(EnumFromName<E>(n.name), std::optional<E>(n.value)) << n.name;
    }
}

// No two entries share a name or a value: a copied line would make one value unreachable by name.
template <NamedEnum E> void ExpectDistinct() {
    // Names and values are collected separately, because either can repeat without the other. Two
    // entries "kerb" with values 2 and 5 clash only in the names.
    std::set<std::string> names;
    std::set<int> values;
    for (const EnumEntry& e : EnumNames<E>::entries) {
        // insert reports false when the element was already there, so the failure names the later
        // of the two entries.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(values.insert(e.value).second) << e.name;
    }
}

// A new value needs a row here as well as in its table, or the count check fails.
TEST(EnumNames, EveryValueHasItsOneNameBothWays) {
    ExpectNames<GameModes>({{GameModes::beginner, "beginner"},
                            {GameModes::expert, "expert"},
                            {GameModes::reverseExpert, "reverseExpert"},
                            {GameModes::timetrial, "timetrial"},
                            {GameModes::aiMultiplayer, "aiMultiplayer"},
                            {GameModes::realMultiplayer, "realMultiplayer"}});
    ExpectNames<GearState>({{GearState::drive, "drive"}, {GearState::reverse, "reverse"}});
    ExpectNames<MobileController>(
        {{MobileController::touchScreen, "touchScreen"}, {MobileController::steeringWheel, "steeringWheel"}});
    ExpectNames<CameraType>({{CameraType::back, "back"},
                             {CameraType::left, "left"},
                             {CameraType::front, "front"},
                             {CameraType::right, "right"},
                             {CameraType::top, "top"}});
    ExpectNames<ObstacleKind>({{ObstacleKind::box, "box"},
                               {ObstacleKind::barrier, "barrier"},
                               {ObstacleKind::kerb, "kerb"},
                               {ObstacleKind::cone, "cone"},
                               {ObstacleKind::wall, "wall"},
                               {ObstacleKind::gate, "gate"},
                               {ObstacleKind::bollard, "bollard"}});
    ExpectNames<PropKind>({{PropKind::tree, "tree"}, {PropKind::lamp, "lamp"}, {PropKind::bush, "bush"}});
    ExpectNames<MarkingKind>(
        {{MarkingKind::arrow, "arrow"}, {MarkingKind::bay, "bay"}, {MarkingKind::line, "line"}});
    // "kerb" and "wall" are also names of obstacles. Names have to be unique within one
    // enumeration, not across them.
    ExpectNames<BoundaryKind>({{BoundaryKind::kerb, "kerb"},
                               {BoundaryKind::fence, "fence"},
                               {BoundaryKind::wall, "wall"},
                               {BoundaryKind::none, "none"}});
}

// The list covers the same eight enumerations as the test above; a further one belongs in both.
TEST(EnumNames, NoTwoEntriesShareANameOrAValue) {
    ExpectDistinct<GameModes>();
    ExpectDistinct<GearState>();
    ExpectDistinct<MobileController>();
    ExpectDistinct<CameraType>();
    ExpectDistinct<ObstacleKind>();
    ExpectDistinct<PropKind>();
    ExpectDistinct<MarkingKind>();
    ExpectDistinct<BoundaryKind>();
}

TEST(EnumNames, OnlyTheExactSpellingReads) {
    // Each is a near miss: wrong case, a stray space, a number or only the start of a name.
    // "reverse" is a valid gear but no mode, so neither prefixes nor other tables are consulted.
    for (const char* name :
         {"", "Beginner", "beginner ", " expert", "reverse", "time trial", "0", "realmultiplayer"})
        EXPECT_EQ(EnumFromName<GameModes>(name), std::nullopt) << "'" << name << "'";
    EXPECT_EQ(EnumFromName<GearState>("Drive"), std::nullopt);
    EXPECT_EQ(EnumFromName<ObstacleKind>("pyramid"), std::nullopt);
}

TEST(EnumNames, AValueOutsideTheTableHasNoNameAndModesFallBackToTheNumber) {
    EXPECT_EQ(EnumName(static_cast<GameModes>(99)), std::nullopt);
    // No gear has the value 0, so a gear state that is merely zeroed has no name.
    EXPECT_EQ(EnumName(static_cast<GearState>(0)), std::nullopt);
    // ModeName returns plain text and not an optional, so an unknown mode still gives something to
    // write: its number in decimal.
    EXPECT_EQ(ModeName(static_cast<GameModes>(99)), "99");
    EXPECT_EQ(ModeName(GameModes::reverseExpert), "reverseExpert");
}

// The fallback is the table's first entry, so reordering a table changes it. It is not the value
// 0: for gears it is drive, while 0 has no name there.
TEST(EnumNames, AReaderFallsBackToTheFirstValue) {
    EXPECT_EQ(FirstEnumValue<ObstacleKind>(), ObstacleKind::box);
    EXPECT_EQ(FirstEnumValue<GearState>(), GearState::drive);
    EXPECT_EQ(FirstEnumValue<BoundaryKind>(), BoundaryKind::kerb);
}

} // namespace
