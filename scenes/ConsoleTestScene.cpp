// The console's own test scene: a probe behaviour with fields and operations of every kind, buttons
// (one covered, one switched off), a held pedal, a slider, a label and a bar that follow the probe.
#include "scenes/ConsoleTestScene.h"

#include "scenes/UiBuilder.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"

// Registers a builder for "console_test" that makes one probe object and a canvas of widgets wired
// to it. Buttons and the slider reach the probe through operation names given as strings, while
// the pedal sets its flag through captured lambdas. The probe's Update then copies its label and
// count onto the two widgets whose pointers the builder hands it. A renamed operation must
// therefore change in Describe and in every string that names it.
enum class ProbeMood { calm = 0, busy = 1 };
// The pairs repeat the enum's numbers by hand, so a new mood needs an entry here as well.
template <>
struct EnumNames<ProbeMood> {
    static constexpr EnumEntry entries[] = {{0, "calm"}, {1, "busy"}};
};

class ConsoleProbe : public Behaviour {
    PARKYARD_BEHAVIOUR(ConsoleProbe)
public:
    // Belongs to the class, so a rebuilt scene does not reset it, and Describe binds it by plain
    // address rather than by member pointer.
    static inline int launches = 0;
    int count = 0;
    float speed = 0.5f;
    bool pedalHeld = false;
    std::string label = "ready";
    ProbeMood mood = ProbeMood::calm;
    Vector3 spot{1, 2, 3};
    int spaceDowns = 0;
    int controlFrames = 0;
    float sliderValue = 0;
    // This and bar stay null from the probe's creation until the builder has made the widgets,
    // which is why Update tests both.
    Text* labelText = nullptr;
    Image* bar = nullptr;

    static void Describe(TypeBuilder<ConsoleProbe>& t) {
        t.StaticField("launches", &launches);
        t.Field("count", &ConsoleProbe::count);
        t.Field("speed", &ConsoleProbe::speed);
        t.Field("pedalHeld", &ConsoleProbe::pedalHeld);
        t.Field("label", &ConsoleProbe::label);
        t.Field("mood", &ConsoleProbe::mood);
        t.Field("spot", &ConsoleProbe::spot);
        t.Field("spaceDowns", &ConsoleProbe::spaceDowns);
        t.Field("controlFrames", &ConsoleProbe::controlFrames);
        t.Field("sliderValue", &ConsoleProbe::sliderValue);
        t.Op("Increment", &ConsoleProbe::Increment);
        t.Op("Add", &ConsoleProbe::Add);
        t.Op("Rename", &ConsoleProbe::Rename);
        t.Op("SetMood", &ConsoleProbe::SetMood);
        t.Op("SayLater", &ConsoleProbe::SayLater);
        t.Op("Say", &ConsoleProbe::Say);
        t.Op("OnSlider", &ConsoleProbe::OnSlider);
    }
    void Increment() { ++count; }
    void Add(int n) { count += n; }
    void Rename(const std::string& s) { label = s; }
    void SetMood(ProbeMood m) { mood = m; }
    void Say() { Log::Info("probe says " + label); }
    // Schedules by name, so "Say" must stay described. The label is read when Say runs: a Rename
    // during the wait changes what is logged.
    void SayLater(float seconds) { Invoke("Say", seconds); }
    void OnSlider(float v) { sliderValue = v; }

    void Update() override {
        // Space counts once per press and Control once per frame held: holding each for 30 frames
        // adds 1 and 30.
        if (Input::GetKeyDown(KeyCode::Space)) ++spaceDowns;
        if (Input::GetKey(KeyCode::LeftControl)) ++controlFrames;
        if (labelText) labelText->text = label;
        // The cast keeps the division from truncating to whole numbers: a count of 5 gives 0.5.
        // Ten fills the bar, and nothing here limits a larger or negative count.
        if (bar) bar->SetFillAmount(static_cast<float>(count) / 10.0f);
    }
};
PARKYARD_REGISTER(ConsoleProbe);

void RegisterConsoleTestScene() {
    SceneManager::Register("console_test", [](Scene&) {
        // The probe comes first because the widgets below take its pointer.
        auto* probe = GameObject::Create("probe")->AddComponent<ConsoleProbe>();
        Canvas* canvas = ui::MakeCanvas("canvas");
        Transform* root = canvas->transform();

        ui::MakeButton("countButton", root, {{0.25f, 0.5f}, {0, 0}, {300, 120}}, "COUNT", probe, "Increment");
        ui::MakeButton("addFive", root, {{0.25f, 0.3f}, {0, 0}, {300, 120}}, "+5", probe, "Add", Value(5));

        // a button with a full-size image over it: a finger lands on the cover, not the button
        ui::MakeButton("coveredButton", root, {{0.5f, 0.5f}, {0, 0}, {300, 120}}, "HIDDEN", probe, "Increment");
        // Made after the button so that it lies on top, and it reaches 50 units past it at each
        // side and 40 above and below.
        ui::MakeImage("cover", root, {{0.5f, 0.5f}, {0, 0}, {400, 200}}, {0, 0, 0, 0.5f});

        Button* off = ui::MakeButton("offButton", root, {{0.75f, 0.5f}, {0, 0}, {300, 120}}, "OFF", probe, "Increment");
        // Wired to Increment like the live button, so a press that got through would show in
        // count.
        off->interactable = false;

        Image* pedal = ui::MakeImage("pedal", root, {{0.75f, 0.2f}, {0, 0}, {200, 200}}, {0.3f, 0.3f, 0.3f, 1});
        auto* trigger = pedal->gameObject()->AddComponent<EventTrigger>();
        trigger->AddEntry(EventTriggerType::PointerDown, [probe](PointerEventData&) { probe->pedalHeld = true; });
        trigger->AddEntry(EventTriggerType::PointerUp, [probe](PointerEventData&) { probe->pedalHeld = false; });

        Image* track = ui::MakeImage("slider", root, {{0.5f, 0.15f}, {0, 0}, {600, 40}}, {0.2f, 0.2f, 0.2f, 1});
        auto* slider = track->gameObject()->AddComponent<Slider>();
        slider->onValueChanged.AddOperation(probe, "OnSlider");

        probe->labelText = ui::MakeText("label", root, {{0.5f, 0.9f}, {0, 0}, {800, 100}}, "ready");
        probe->bar = ui::MakeImage("bar", root, {{0.5f, 0.8f}, {0, 0}, {800, 40}}, {0, 1, 0, 1});
        probe->bar->type = Image::Type::Filled;
        probe->bar->fillMethod = Image::FillMethod::Horizontal;
        // Matches the starting count of 0 before the first Update.
        probe->bar->SetFillAmount(0);

        // two objects of one name under different parents, for the ambiguity check
        ui::MakeRect("twin", ui::MakeRect("left", root, {})->transform(), {});
        ui::MakeRect("twin", ui::MakeRect("right", root, {})->transform(), {});
        GameObject* hidden = ui::MakeRect("hiddenGroup", root, {});
        ui::MakeRect("inner", hidden->transform(), {});
        hidden->SetActive(false);
    });
}
