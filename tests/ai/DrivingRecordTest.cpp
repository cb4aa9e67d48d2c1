// The record's text form byte for byte, its floats read back bit for bit, the slot rule, and what
// makes a record text unusable.
#include "ai/DrivingRecord.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Opens the fixture by an absolute path built from the source folder, so the working directory
// does not matter. A file that cannot be opened gives an empty string rather than an error, which
// is why the caller asserts that the text is not empty before comparing.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(PARKYARD_SOURCE_DIR) + "/tests/ai/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the same single sample in the first straight slot of all five parts and leaves the other
// slots empty. The parts must stay equal in length, because Parse refuses a record whose lists for
// one slot differ.
VehicleDataRecord OneSampleRecord() {
    VehicleDataRecord r;
    for (DataRecord* part : driving_record::Parts(r))
        part->straightModeData.recordDataArray[0].record_array.push_back(
            {{12.5f, 0.25f, -3.0f}, {0, 90.0f, 0}});
    return r;
}

// A drive of `samples` samples whose every sample carries `id`, so tests can tell drives apart.
std::vector<RecordableData> Drive(size_t samples, float id) {
    // The id goes into position.x and rotation.y; the insertion test reads it back from position.x
    // of a slot's first sample.
    return std::vector<RecordableData>(samples, RecordableData{{id, 0, 0}, {0, id, 0}});
}

} // namespace

TEST(DrivingRecordText, MatchesTheStoredFormByteForByte) {
    const std::string expected = Fixture("one_sample_record.json");
    ASSERT_FALSE(expected.empty());
    std::optional<std::string> text = driving_record::Text(OneSampleRecord());
    ASSERT_TRUE(text);
    // The fixture ends with a newline that Text does not produce, so one is added before the byte
    // comparison.
    EXPECT_EQ(*text + "\n", expected);
    // and the stored form reads back as the record it came from
    std::optional<VehicleDataRecord> back = driving_record::Parse(expected, "one_sample_record.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, OneSampleRecord());
}

TEST(DrivingRecordText, EmptyRecordHasEveryPartSetAndSlot) {
    std::optional<std::string> text = driving_record::Text(VehicleDataRecord{});
    ASSERT_TRUE(text);
    size_t slots = 0;
    // Each search resumes one character past the last hit, so every empty list in the text is
    // counted once.
    for (size_t at = text->find("\"record_array\": []"); at != std::string::npos;
         at = text->find("\"record_array\": []", at + 1))
        ++slots;
    // Five parts, each with a straight and a reverse set of five slots, make 50 empty lists.
    EXPECT_EQ(slots, 5u * 2u * 5u);
    std::optional<VehicleDataRecord> back = driving_record::Parse(*text, "empty");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, VehicleDataRecord{});
}

TEST(DrivingRecordText, HardFloatsReadBackBitForBit) {
    // Signed zeros, denormals, both ends of the float range and values that need nine significant
    // digits are where a shorter or rounded decimal form would lose bits.
    const float values[] = {-0.0f,
                            0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            1.17549421e-38f, // the largest denormal
                            1e-38f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            0.1f,
                            1.00000012f, // the float after 1: nine digits
                            16777216.0f,
                            123456.789f,
                            -359.999969f};
    VehicleDataRecord r;
    // A reference into the record itself, so the samples pushed below land directly in the body's
    // third reverse slot.
    auto& drive = r.data_body.reverseModeData.recordDataArray[2].record_array;
    for (float v : values)
        drive.push_back({{v, -v, v}, {v, v, -v}});
    // The wheels get default samples up to the body's 14, since Parse would refuse the text if the
    // lists differed in length. For the body itself the resize changes nothing.
    for (DataRecord* part : driving_record::Parts(r))
        part->reverseModeData.recordDataArray[2].record_array.resize(drive.size());
    r.data_body.reverseModeData.recordDataArray[2].record_array = drive;

    std::optional<std::string> text = driving_record::Text(r);
    ASSERT_TRUE(text);
    std::optional<VehicleDataRecord> back = driving_record::Parse(*text, "floats");
    ASSERT_TRUE(back);
    const auto& got = back->data_body.reverseModeData.recordDataArray[2].record_array;
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(got.size(), drive.size());
    for (size_t i = 0; i < drive.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // Bits are compared because float equality treats -0.0f and 0.0f as the same and would
            // hide a lost sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i].position[axis]),
                      std::bit_cast<uint32_t>(drive[i].position[axis]))
                << "value " << values[i];
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i].rotation[axis]),
                      std::bit_cast<uint32_t>(drive[i].rotation[axis]))
                << "value " << values[i];
        }
    }
}

TEST(DrivingRecordText, NaNHasNoTextForm) {
    VehicleDataRecord r = OneSampleRecord();
    // One NaN on one axis of one wheel is enough for Text to refuse the whole record.
    r.data_wheelRR.straightModeData.recordDataArray[0].record_array[0].position.y = std::nanf("");
    std::string why;
    EXPECT_FALSE(driving_record::Text(r, &why));
    EXPECT_FALSE(why.empty());
}

TEST(DrivingRecordParse, RefusesTextThatIsNotAStoredRecord) {
    const std::string good = *driving_record::Text(OneSampleRecord());
    // Changes the first occurrence only. The text to replace must be present in the good record: a
    // failed find returns npos, and std::string::replace throws for that position.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // One wheel list of the first slot a sample short of the others.
    std::string unequal;
    {
        VehicleDataRecord r = OneSampleRecord();
        // The rear left list drops to 0 samples while the body keeps 1, which are the two counts
        // the expected message names. Text still writes such a record; the length rule is applied
        // on reading.
        r.data_wheelRL.straightModeData.recordDataArray[0].record_array.clear();
        unequal = *driving_record::Text(r);
    }
    std::string overCap;
    {
        VehicleDataRecord r;
        // All five parts get the same 2501 samples, so the lengths agree and only the cap can be
        // the reason for refusal.
        for (DataRecord* part : driving_record::Parts(r))
            part->straightModeData.recordDataArray[1].record_array =
                Drive(driving_record::kMaxSamples + 1, 1);
        overCap = *driving_record::Text(r);
    }
    // Cuts the first empty slot together with its trailing comma, so the JSON stays valid and only
    // the number of slots in that set is wrong.
    const std::string fourSlots =
        replaced("{\n                    \"record_array\": []\n                },\n", "");
    struct Case {
        const char* what;
        std::string text;
        const char* message; // a fragment of the reason
    } cases[] = {
        {"bad JSON", good.substr(0, good.size() / 2), "Level_7"},
        {"a part missing", replaced("\"data_wheelRL\"", "\"data_wheelRl\""), "data_wheelRL"},
        {"unequal lengths", unequal, "data_wheelRL holds 0 samples, data_body 1"},
        {"over the cap", overCap, "2501 samples, more than 2500"},
        {"four slots", fourSlots, "expected 5 elements, found 4"},
        {"empty text", "", "Level_7"},
    };
    // Each text breaks one rule. The missing part is made by changing the case of one letter in
    // its key, so the case also shows that keys are matched exactly.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(driving_record::Parse(c.text, "Level_7", &why)) << c.what;
        EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
        // The name given to Parse must appear in every reason, so that a message tells which
        // record was refused.
        EXPECT_NE(why.find("Level_7"), std::string::npos) << c.what << ": " << why;
    }
}

// The chosen slot equals the number of stored drives that are no longer than the new one. With
// 300, 450, 450 stored, a 450 goes to slot 3, after its equals. With five stored up to 900,
// another 900 would need slot 5, which does not exist, so there is no slot.
TEST(DrivingRecordSlots, NewDriveGoesAfterNoLongerDrivesAndBeforeLongerOnes) {
    struct Case {
        std::vector<size_t> stored; // slot sample counts, shortest first
        size_t samples;
        // No value means the drive is not kept: the set is full and no stored drive is longer.
        std::optional<size_t> slot;
    } cases[] = {
        {{}, 900, 0},
        {{900}, 700, 0},
        {{700, 900}, 800, 1},
        {{300, 450, 450}, 450, 3},
        {{300, 450, 450}, 200, 0},
        {{500, 600, 700, 800, 900}, 900, std::nullopt},
        {{500, 600, 700, 800, 900}, 1000, std::nullopt},
        {{500, 600, 700, 800, 900}, 600, 2},
        {{500, 600, 700, 800, 900}, 899, 4},
        {{500, 600, 700, 800, 900}, 1, 0},
        {{500, 600, 700, 800}, 2500, 4},
        {{1}, 0, 0},
    };
    for (const Case& c : cases) {
        // Slots beyond the stored drives stay empty and count as free, not as drives of zero
        // samples: 800 into 700, 900 gives slot 1 although slots 2 to 4 are empty.
        RecordableDataArray set;
        for (size_t i = 0; i < c.stored.size(); ++i)
            set.recordDataArray[i].record_array = Drive(c.stored[i], static_cast<float>(i));
        EXPECT_EQ(driving_record::ChooseSlot(set, c.samples), c.slot)
            << c.samples << " samples into " << c.stored.size() << " stored";
    }
}

TEST(DrivingRecordSlots, InsertMovesLaterDrivesUpAndDropsTheLast) {
    RecordableDataArray set;
    // Slots hold 10, 20, 30, 40 and 50 samples with ids 0 to 4, so the 15-sample drive belongs at
    // slot 1.
    for (size_t i = 0; i < 5; ++i)
        set.recordDataArray[i].record_array = Drive(10 * (i + 1), static_cast<float>(i));
    driving_record::InsertAt(set, 1, Drive(15, 9));
    // Id 9 takes slot 1, ids 1 to 3 each move up one slot, and id 4, the longest drive, falls out.
    const float ids[] = {0, 9, 1, 2, 3};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(set.recordDataArray[i].record_array.front().position.x, ids[i]) << "slot " << i;
    // Index 5 is one past the last slot; an insertion there must leave the set exactly as it was.
    const RecordableDataArray before = set;
    driving_record::InsertAt(set, 5, Drive(1, 7));
    EXPECT_EQ(set, before);
}
