// Type tables, value conversions and the registry of described types.
#include "platform/engine/TypeInfo.h"

#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"

#include <charconv>
#include <cmath>

// Converts values between the kinds a Value can hold and keeps the per-type tables that operations
// and fields are looked up in. Table setters and operation calls pass incoming values through the
// As functions, where an empty optional means the value does not fit. A TypeInfo links to its
// base, so lookups climb from the derived type upwards, while the registry maps type names to
// tables.
std::string ToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            if (f == 0.0f) f = 0.0f; // "-0" reads as a typo to a person
            char buf[32];
            auto r = float_text::ToChars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vector3& p) const {
            return "(" + (*this)(p.x) + ", " + (*this)(p.y) + ", " + (*this)(p.z) + ")";
        }
    };
    return std::visit(Visitor{}, v);
}

std::optional<int> AsInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v)) {
        // Only whole, finite floats convert: 3.0 gives 3, 2.5 gives nothing. The 2.1e9 bound stays
        // below the largest int, 2147483647, because casting a float outside int's range is
        // undefined.
        if (std::isfinite(*f) && std::floor(*f) == *f && std::fabs(*f) < 2.1e9f) return static_cast<int>(*f);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    // Ints beyond 2^24 may round, so 16777217 becomes 16777216. A bool is not accepted as a float.
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<bool> AsBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) {
        // Other ints are refused rather than read as true, so 2 gives nothing.
        if (*i == 0 || *i == 1) return *i == 1;
    }
    return std::nullopt;
}

// Text must match an entry's name exactly, and "2" is not read as a number. Other kinds go through
// AsInt, so 2.0 can select the entry with value 2.
std::optional<int> detail::EnumFromValue(const std::vector<EnumEntry>& entries, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) {
        for (const EnumEntry& e : entries)
            if (*s == e.name) return e.value;
        return std::nullopt;
    }
    auto i = AsInt(v);
    if (!i) return std::nullopt;
    // Without a name table there is nothing to check against, so any integer passes.
    if (entries.empty()) return i;
    for (const EnumEntry& e : entries)
        if (e.value == *i) return i;
    return std::nullopt;
}

TypeInfo::TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
    // The nearest table wins, so a derived entry hides a base entry of the same name.
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->operations_.find(op);
        if (it != t->operations_.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->fields_.find(field);
        if (it != t->fields_.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::vector<std::string> TypeInfo::OperationNames() const {
    std::vector<std::string> out;
    // Own names come first, sorted within each table; a name that a derived type redefines is
    // listed twice.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& [n, _] : t->operations_)
            out.push_back(n);
    return out;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& [n, _] : t->fields_)
            out.push_back(n);
    return out;
}

void TypeInfo::AddOperation(OperationInfo op) {
    // Copied before op is moved into the map. Adding the same name again replaces the earlier
    // entry.
    std::string key = op.name;
    operations_.insert_or_assign(std::move(key), std::move(op));
}

void TypeInfo::AddField(FieldInfo field) {
    std::string key = field.name;
    fields_.insert_or_assign(std::move(key), std::move(field));
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // Built on first use, so types registered during static initialization find it ready whatever
    // the order of source files.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

void TypeRegistry::Add(const TypeInfo& type) {
    // Keeps only the address, so the table must outlive its use here; TypeOf passes a static one.
    Types()[type.name()] = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [_, t] : Types())
        out.push_back(t);
    return out;
}

const TypeInfo& BehaviourTypeInfo() {
    // The end of every base chain that TypeOf builds without a declared BaseType.
    static TypeInfo info("Behaviour");
    return info;
}
