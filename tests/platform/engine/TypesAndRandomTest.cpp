// Type tables (operations, fields, enumerations, statics) and the random generator's ranges.
#include "EngineFixture.h"

#include "platform/engine/Random.h"

// Reads, writes and calls members of a behaviour by name through its type table, then checks the
// ends and repeatability of the random ranges. Gadget's Describe fills the table with fields,
// statics and operations, FancyGadget must answer through the same entries, and EnumNames lets
// Gear values travel as text. A Value that cannot be converted without loss is refused and leaves
// the member as it was. The random tests feed fixed bits or a fixed seed, so their results do not
// depend on chance.
enum class Gear { drive = 1, reverse = -1 };
template <>
struct EnumNames<Gear> {
    static constexpr EnumEntry entries[] = {{1, "drive"}, {-1, "reverse"}};
};

namespace {
class Gadget : public Behaviour {
    PARKYARD_BEHAVIOUR(Gadget)
public:
    // Plain static storage that resetting the engine does not clear, so a test has to set it
    // before relying on its value.
    static inline int sharedCount = 0;
    int level = 0;
    float speed = 0;
    bool on = false;
    Gear gear = Gear::drive;
    Vector3 spot{};
    std::string lastName;
    static void Describe(TypeBuilder<Gadget>& t) {
        t.Field("level", &Gadget::level);
        t.Field("speed", &Gadget::speed);
        t.Field("on", &Gadget::on);
        t.Field("gear", &Gadget::gear);
        t.Field("spot", &Gadget::spot);
        t.StaticField("sharedCount", &Gadget::sharedCount);
        // Computed on each read and has no setter, so writing to it by name is refused.
        t.StaticProperty("sharedCountDoubled", [] { return Value(sharedCount * 2); });
        t.Op("SetLevel", &Gadget::SetLevel);
        t.Op("Rename", &Gadget::Rename);
        t.Op("ChangeGear", &Gadget::ChangeGear);
    }
    void SetLevel(int n) { level = n; }
    void Rename(const std::string& n) { lastName = n; }
    void ChangeGear(Gear g) { gear = g; }
};

// Adds no entries of its own. BaseType names the parent, and the test relies on that parent's
// operations and on IsA holding for it.
class FancyGadget : public Gadget {
    PARKYARD_BEHAVIOUR(FancyGadget)
public:
    using BaseType = Gadget;
};
PARKYARD_REGISTER(Gadget);
} // namespace

TEST_F(EngineTest, FieldsReadAndWriteByNameWithConversions) {
    auto* g = GameObject::Create("G")->AddComponent<Gadget>();
    const TypeInfo& t = g->GetType();
    EXPECT_EQ(TypeRegistry::Find("Gadget"), &t);

    struct Case {
        const char* field;
        Value in;
        bool accepted;
        std::string readBack;
    };
    // The rows share one Gadget and run in order, so a refused row reads back what an earlier one
    // left. 2.0f fits an int and is stored as 2; 2.5f does not, and the 2 stays. The last row
    // reads 8 because the row before it set sharedCount to 4.
    const Case cases[] = {
        {"level", Value(7), true, "7"},
        {"level", Value(2.0f), true, "2"},
        {"level", Value(2.5f), false, "2"},
        {"speed", Value(3), true, "3"},
        {"on", Value(true), true, "true"},
        {"on", Value(2), false, "true"},
        {"gear", Value(std::string("reverse")), true, "reverse"},
        {"gear", Value(1), true, "drive"},
        {"gear", Value(std::string("neutral")), false, "drive"},
        {"gear", Value(5), false, "drive"},
        {"spot", Value(Vector3(1, 2, 3)), true, "(1, 2, 3)"},
        {"sharedCount", Value(4), true, "4"},
        {"sharedCountDoubled", Value(1), false, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* f = t.FindField(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->set(g, c.in), c.accepted);
        EXPECT_EQ(ToString(f->get(g)), c.readBack);
    }
    EXPECT_EQ(Gadget::sharedCount, 4);
    EXPECT_TRUE(t.FindField("sharedCount")->isStatic);
    EXPECT_EQ(ToString(t.FindField("sharedCountDoubled")->get(nullptr)), "8") << "no instance needed";
}

TEST_F(EngineTest, OperationsTakeTheirArgumentAndDerivedTypesInheritTheTable) {
    auto* g = GameObject::Create("G")->AddComponent<FancyGadget>();
    EXPECT_TRUE(g->CallOperation("SetLevel", 12));
    EXPECT_TRUE(g->CallOperation("Rename", std::string("Ann")));
    // The text is turned into a Gear through EnumNames before ChangeGear is called.
    EXPECT_TRUE(g->CallOperation("ChangeGear", std::string("reverse")));
    EXPECT_EQ(g->level, 12);
    EXPECT_EQ(g->lastName, "Ann");
    EXPECT_EQ(g->gear, Gear::reverse);
    EXPECT_TRUE(g->GetType().IsA(TypeOf<Gadget>()));
    EXPECT_FALSE(g->CallOperation("Explode"));
    EXPECT_TRUE(Log::Contains("FancyGadget has no operation 'Explode'"));
    // Searching for the base type also finds an object of a derived type.
    EXPECT_EQ(Engine::Get().FindFirstOfType(TypeOf<Gadget>()), g);
}

TEST(RandomTest, RangeEndsFollowTheEngineRules) {
    EXPECT_EQ(Random::RangeFromBits(0, 3, 7), 3);
    // The bits are spread over the span of 4, and the highest pattern lands just under 4: 3 + 3 =
    // 6. The middle pattern in the next line lands on half the span, -2 + 2 = 0.
    EXPECT_EQ(Random::RangeFromBits(0xFFFFFFFFu, 3, 7), 6) << "int ranges exclude the upper end";
    EXPECT_EQ(Random::RangeFromBits(0x80000000u, -2, 2), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range returns its first argument, as an empty one does.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f) << "float ranges include both ends";
    // With a fixed seed the 2000 draws are repeatable, so the checks on lo and hi below cannot
    // fail by bad luck. They ask for a draw in the outer 0.5% at either end.
    Random::InitState(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(-1.0f, -1.0f), -1.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    // Seeding again restarts the sequence; without it the second draw would continue where the
    // first stopped.
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
}
