// What the inspect overlay says about one object: its path, then each behaviour on it with the
// fields its type table exposes, read through the same tables the console uses.
#pragma once

#include <string>
#include <vector>

class GameObject;

struct InspectLine {
    enum class Kind { Title, Object, Behaviour, Field };
    Kind kind = Kind::Field;
    std::string text;
    bool operator==(const InspectLine&) const = default;
};

// The object's full path, then per behaviour (in the order they were added) its type name
// ("(disabled)" after it when switched off) and one "field = value" line per exposed field, statics
// marked "(static)". Line breaks in values show as "\n", so each entry stays one line.
std::vector<InspectLine> InspectLines(const GameObject& go);
