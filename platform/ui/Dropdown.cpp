// Drop-downs: the chosen index, its caption, and the option list built on demand as widgets of its
// own top-most canvas.
#include "platform/ui/Dropdown.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <limits>

// Holds a chosen index into the options and mirrors that option's text into a caption. SetValue
// and SetValueWithoutNotify both go through Set, which clamps the index and reports whether it
// moved. Show builds a new object tree at each opening and keeps just a handle to its root.
// IsExpanded tests that handle, and Hide clears it and destroys the tree.
PARKYARD_REGISTER(Dropdown);

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    t.Property(
        "value", [](const Dropdown& d) { return Value(d.value()); },
        [](Dropdown& d, const Value& v) {
            auto i = AsInt(v);
            if (i) d.SetValue(*i);
            return i.has_value();
        });
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is created without a parent, so it would stay on screen if it were not closed here
    // and in OnDestroy.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

// With three options, 7 is kept as 2 and -1 as 0; with none, the result is 0. Asking for 7 while 2
// is chosen logs the warning but returns false, so SetValue runs no listeners.
bool Dropdown::Set(int index) {
    int kept = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (kept != index)
        Log::Warning("Dropdown '" + gameObject()->name + "': option " + std::to_string(index) + " of " +
                     std::to_string(options.size()) + " does not exist, using " + std::to_string(kept));
    if (kept == value_) return false;
    value_ = kept;
    RefreshShownValue();
    return true;
}

void Dropdown::SetValue(int index) {
    if (Set(index)) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly, so onValueChanged does not run for this reset.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options vector is public and can shrink under the index, hence the range check; out of
    // range shows an empty caption.
    if (Text* caption = captionText.Get())
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                            ? options[static_cast<size_t>(value_)].text
                            : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
    if (isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Submit() {
    // Tested before interactability, so an open list can still be closed after the drop-down stops
    // being interactable.
    if (IsExpanded())
        Hide();
    else if (isActiveAndEnabled() && IsInteractable())
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = nullptr; // the outermost one, whose scale the list copies
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) canvas = c;
    if (!canvas) {
        Log::Warning("Dropdown '" + gameObject()->name + "' is not on a canvas; its list cannot open");
        return;
    }

    // The list gets its own canvas above every other one, scaled like the drop-down's.
    GameObject* root = GameObject::Create("Dropdown List");
    auto* listCanvas = root->AddComponent<Canvas>();
    listCanvas->sortingOrder = std::numeric_limits<int>::max();
    listCanvas->referenceResolution = canvas->referenceResolution;
    listCanvas->matchWidthOrHeight = canvas->matchWidthOrHeight;
    listCanvas->expand = canvas->expand;
    list_ = root;

    GameObject* blocker = GameObject::Create("Blocker", root->transform());
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->GetComponent<RectTransform>()->Stretch();
    auto* close = blocker->AddComponent<Button>();
    close->transition = Selectable::Transition::None;
    close->navigable = false; // the keys pick one of the items instead
    close->onClick.AddListener([handle = Handle<Dropdown>(this)] {
        if (Dropdown* d = handle.Get()) d->Hide();
    });

    // Below the drop-down, or above it when the screen ends first.
    float s = canvas->scaleFactor();
    Rect own = GetComponent<RectTransform>()->screenRect();
    float height = itemHeight * static_cast<float>(options.size());
    bool below = own.y / s >= height;
    GameObject* list = GameObject::Create("List", root->transform());
    list->AddComponent<Image>()->color = listColor;
    list->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, below ? 1.0f : 0.0f},
                                             {own.x / s, below ? own.y / s : (own.y + own.height) / s},
                                             {own.width / s, height});

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), list->transform());
        item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        item->GetComponent<RectTransform>()->Set(
            {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)}, {-4, itemHeight - 4});
        auto* button = item->AddComponent<Button>();
        button->onClick.AddListener([handle = Handle<Dropdown>(this), index = static_cast<int>(i)] {
            if (Dropdown* d = handle.Get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* label = GameObject::Create("Item Label", item->transform());
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
        label->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {8, 0}, {-24, 0});
    }
}

void Dropdown::Hide() {
    GameObject* root = list_.Get();
    // Cleared before anything else, so a second Hide, as when OnDestroy follows OnDisable, does
    // nothing.
    list_.Reset();
    if (!root) return;
    root->SetActive(false);
    Object::Destroy(root);
}
