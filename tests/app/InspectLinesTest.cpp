// The overlay's lines for one object: its path, each behaviour's type and every exposed field read
// through the type tables, and nothing for parts that are not behaviours.
#include "app/inspect/InspectLines.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {
// Declared ahead of the probe because the name table below has to be specialised before the
// probe's Describe uses it.
enum class InspectMood { calm = 0, busy = 1 };
} // namespace

// A template can only be specialised in a namespace that encloses its own, so the unnamed
// namespace is closed for this and opened again. The numbers must match the enumerators, as they
// link a value to its name.
template <> struct EnumNames<InspectMood> {
    static constexpr EnumEntry entries[] = {{0, "calm"}, {1, "busy"}};
};

namespace {
// Has one field for each kind of value the lines must format. They are declared in a different
// order from their names, so sorted output cannot come about by accident.
class InspectProbe : public Behaviour {
    PARKYARD_BEHAVIOUR(InspectProbe)
public:
    // Belongs to the type and not to an object; its line is marked as static.
    static inline int launches = 3;
    int count = 7;
    float speed = 0.25f;
    bool held = true;
    // The line break must come out as a backslash and an n, so that the field still takes a single
    // line.
    std::string label = "two\nlines";
    InspectMood mood = InspectMood::busy;
    Vector3 spot{1, 2, 3};
    static void Describe(TypeBuilder<InspectProbe>& t) {
        t.StaticField("launches", &launches);
        t.Field("count", &InspectProbe::count);
        t.Field("speed", &InspectProbe::speed);
        t.Field("held", &InspectProbe::held);
        t.Field("label", &InspectProbe::label);
        t.Field("mood", &InspectProbe::mood);
        t.Field("spot", &InspectProbe::spot);
        // An operation, not a field, so the expected lines contain nothing for it.
        t.Op("Increment", &InspectProbe::Increment);
    }
    void Increment() { ++count; }
};

// Inherits its base's table and adds to it; shadows the base's "count" with a value of its own.
class InspectProbeChild : public InspectProbe {
    PARKYARD_BEHAVIOUR(InspectProbeChild)
public:
    using BaseType = InspectProbe;
    int extra = 9;
    static void Describe(TypeBuilder<InspectProbeChild>& t) {
        t.Field("extra", &InspectProbeChild::extra);
        // Registers the same name as the base's field but reads 7 * 100 = 700, so the text shows
        // which of the two readings was used.
        t.Property("count", [](const InspectProbeChild& c) { return Value(c.count * 100); });
    }
};

// No table of its own, as with the camera and the light.
class PlainLamp : public Behaviour {};

using Kind = InspectLine::Kind;

// The engine is reset on both sides of a test, so objects made in one are not met by the next.
class InspectLinesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
} // namespace

TEST_F(InspectLinesTest, PathThenEachBehaviourWithItsFieldsInNameOrder) {
    GameObject* root = GameObject::Create("yard");
    GameObject* mid = GameObject::Create("row", root->transform());
    GameObject* go = GameObject::Create("probe", mid->transform());
    go->AddComponent<RectTransform>(); // not a behaviour: no lines
    go->AddComponent<InspectProbe>();
    // Disabled, to show that such a behaviour is still listed but marked. Having no table, it adds
    // a heading and no fields.
    go->AddComponent<PlainLamp>()->SetEnabled(false);

    // The whole list is compared, so extra lines, such as one for the RectTransform or for
    // Increment, would fail as well as missing ones. Behaviours keep the order in which they were
    // added, and fields are sorted by name.
    std::vector<InspectLine> expected = {
        {Kind::Object, "yard/row/probe"},     {Kind::Behaviour, "InspectProbe"},
        {Kind::Field, "count = 7"},           {Kind::Field, "held = true"},
        {Kind::Field, "label = two\\nlines"}, {Kind::Field, "launches = 3 (static)"},
        {Kind::Field, "mood = busy"},         {Kind::Field, "speed = 0.25"},
        {Kind::Field, "spot = (1, 2, 3)"},    {Kind::Behaviour, "PlainLamp (disabled)"},
    };
    EXPECT_EQ(InspectLines(*go), expected);
}

TEST_F(InspectLinesTest, DerivedTypeListsInheritedFieldsOnceWithItsOwnReading) {
    GameObject* go = GameObject::Create("child");
    go->AddComponent<InspectProbeChild>();
    std::vector<InspectLine> lines = InspectLines(*go);
    // Guards the access to the second line; the first holds the object's path.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "InspectProbeChild");
    int counts = 0;
    // The rfind call with position 0 only matches at the start of the text, so it picks out lines
    // for the field named count.
    for (const InspectLine& l : lines)
        if (l.text.rfind("count = ", 0) == 0) {
            ++counts;
            EXPECT_EQ(l.text, "count = 700");
        }
    // One line exactly: the child's entry replaces the inherited one instead of being listed
    // beside it.
    EXPECT_EQ(counts, 1);
    // The child's own field and, below, one inherited from the base must both be present.
    EXPECT_NE(std::find(lines.begin(), lines.end(), InspectLine{Kind::Field, "extra = 9"}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), InspectLine{Kind::Field, "mood = busy"}), lines.end());
}
