// Lines for one object, from its behaviours' type tables.
#include "app/inspect/InspectLines.h"

#include "app/console/ObjectPaths.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeInfo.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace {
// A behaviour without a table of its own (a camera, a light) would otherwise read as the bare
// "Behaviour"; its class name says more.
std::string TypeNameOf(const Behaviour& b) {
    const TypeInfo& type = b.GetType();
    if (&type != &BehaviourTypeInfo()) return type.name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(b).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(b).name();
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string OneLine(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}
} // namespace

std::vector<InspectLine> InspectLines(const GameObject& go) {
    using Kind = InspectLine::Kind;
    std::vector<InspectLine> lines{{Kind::Object, FullPath(&go)}};
    for (const auto& component : go.components()) {
        const auto* b = dynamic_cast<const Behaviour*>(component.get());
        if (!b) continue;
        lines.push_back({Kind::Behaviour, TypeNameOf(*b) + (b->enabled() ? "" : " (disabled)")});
        const TypeInfo& type = b->GetType();
        std::vector<std::string> names = type.FieldNames();
        // a derived type may shadow its base's field of the same name; FindField gives the derived one
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const std::string& name : names) {
            const FieldInfo* field = type.FindField(name);
            std::string line = name + " = " + OneLine(ToString(field->get(b)));
            if (field->isStatic) line += " (static)";
            lines.push_back({Kind::Field, std::move(line)});
        }
    }
    return lines;
}
