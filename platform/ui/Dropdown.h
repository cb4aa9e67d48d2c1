// A drop-down: a caption showing the chosen option; a click opens a list of the options over
// everything else, and picking one selects it. onValueChanged runs only when the index changes.
//
// The open list is a canvas of its own named "Dropdown List", with a "Blocker" that closes it when
// tapped and the items "List/Item 0", "List/Item 1", ..., so scripts can tap an option by path.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <vector>

class GameObject;

class Dropdown : public Selectable {
    PARKYARD_BEHAVIOUR(Dropdown)
public:
    using BaseType = Selectable;
    struct OptionData {
        std::string text;
        std::string image; // a sprite by name, may be empty
    };

    std::vector<OptionData> options;
    UiEvent<int> onValueChanged;
    Handle<Text> captionText; // shows the chosen option's text

    // The list's look, reference units.
    float itemHeight = 64.0f;
    int itemFontSize = 30;
    Color listColor{0.12f, 0.12f, 0.14f, 0.96f};
    Color itemColor{0.22f, 0.22f, 0.26f, 1.0f};
    Color selectedItemColor{0.30f, 0.48f, 0.80f, 1.0f};
    Color itemTextColor = Color::White();

    int value() const { return value_; }
    // Kept within the options; runs onValueChanged when the kept index differs from the old one.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    void Submit() override; // opens the list, or closes it when open

    static void Describe(TypeBuilder<Dropdown>& t);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Set(int index);
    Handle<GameObject> list_;
    int value_ = 0;
};
