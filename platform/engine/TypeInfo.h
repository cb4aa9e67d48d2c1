// Each behaviour type's table of named operations and exposed fields. Delayed calls by name, button
// bindings and the automation console all resolve through it, so an operation has one name
// everywhere.
#pragma once

#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class Behaviour;

// A plain value crossing the table: none, bool, int, float, string or vector.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector3>;

std::string ToString(const Value& v);
std::optional<int> AsInt(const Value& v);
std::optional<float> AsFloat(const Value& v);
std::optional<bool> AsBool(const Value& v);

enum class ArgKind { None, Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const Value&)> call;
};

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::vector<EnumEntry> enumEntries; // non-empty for enumerations
    std::function<Value(const Behaviour*)> get;
    // Converts and writes; false when the value does not fit the field.
    std::function<bool(Behaviour*, const Value&)> set;
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name, const TypeInfo* base = nullptr);

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    // Looks up this type's entries first, then its base types'.
    const OperationInfo* FindOperation(std::string_view op) const;
    const FieldInfo* FindField(std::string_view field) const;
    bool IsA(const TypeInfo& other) const;
    std::vector<std::string> OperationNames() const;
    std::vector<std::string> FieldNames() const;

    void AddOperation(OperationInfo op);
    void AddField(FieldInfo field);

private:
    std::string name_;
    const TypeInfo* base_;
    std::map<std::string, OperationInfo, std::less<>> operations_;
    std::map<std::string, FieldInfo, std::less<>> fields_;
};

// Every type that has been described, by name.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

namespace detail {
template <class V>
Value ToValue(const V& v) {
    if constexpr (std::is_same_v<V, bool>) return v;
    else if constexpr (std::is_enum_v<V>) {
        // by name; a value the table lacks, or an enumeration without one, by number
        if constexpr (NamedEnum<V>) {
            if (auto name = EnumName(v)) return std::string(*name);
        }
        return static_cast<int>(v);
    } else if constexpr (std::is_integral_v<V>) return static_cast<int>(v);
    else if constexpr (std::is_floating_point_v<V>) return static_cast<float>(v);
    else if constexpr (std::is_same_v<V, std::string>) return v;
    else if constexpr (std::is_same_v<V, Vector3>) return v;
    else static_assert(sizeof(V) == 0, "this field type cannot be exposed");
}

std::optional<int> EnumFromValue(const std::vector<EnumEntry>& entries, const Value& v);

template <class V>
bool FromValue(const Value& in, V& out, const std::vector<EnumEntry>& entries) {
    if constexpr (std::is_same_v<V, bool>) {
        auto b = AsBool(in);
        if (b) out = *b;
        return b.has_value();
    } else if constexpr (std::is_enum_v<V>) {
        auto i = EnumFromValue(entries, in);
        if (i) out = static_cast<V>(*i);
        return i.has_value();
    } else if constexpr (std::is_integral_v<V>) {
        auto i = AsInt(in);
        if (i) out = static_cast<V>(*i);
        return i.has_value();
    } else if constexpr (std::is_floating_point_v<V>) {
        auto f = AsFloat(in);
        if (f) out = static_cast<V>(*f);
        return f.has_value();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::get_if<std::string>(&in)) {
            out = *s;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        if (auto* p = std::get_if<Vector3>(&in)) {
            out = *p;
            return true;
        }
        return false;
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be exposed");
    }
}

template <class V>
std::vector<EnumEntry> EntriesOf() {
    if constexpr (NamedEnum<V>) return {std::begin(EnumNames<V>::entries), std::end(EnumNames<V>::entries)};
    return {};
}
} // namespace detail

// Fills a TypeInfo from a behaviour's static Describe(TypeBuilder<T>&).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    void Op(const char* name, void (T::*fn)()) {
        info_.AddOperation({name, ArgKind::None, [fn](Behaviour& b, const Value&) { (Self(b).*fn)(); }});
    }
    void Op(const char* name, void (T::*fn)(bool)) {
        info_.AddOperation({name, ArgKind::Bool, [fn](Behaviour& b, const Value& v) {
                                (Self(b).*fn)(AsBool(v).value_or(false));
                            }});
    }
    void Op(const char* name, void (T::*fn)(int)) {
        info_.AddOperation({name, ArgKind::Int, [fn](Behaviour& b, const Value& v) {
                                (Self(b).*fn)(AsInt(v).value_or(0));
                            }});
    }
    void Op(const char* name, void (T::*fn)(float)) {
        info_.AddOperation({name, ArgKind::Float, [fn](Behaviour& b, const Value& v) {
                                (Self(b).*fn)(AsFloat(v).value_or(0.0f));
                            }});
    }
    void Op(const char* name, void (T::*fn)(const std::string&)) {
        info_.AddOperation({name, ArgKind::String, [fn](Behaviour& b, const Value& v) {
                                auto* s = std::get_if<std::string>(&v);
                                (Self(b).*fn)(s ? *s : std::string());
                            }});
    }
    // An operation whose argument is an enumeration, passed by name or by number.
    template <class E>
        requires std::is_enum_v<E>
    void Op(const char* name, void (T::*fn)(E)) {
        auto entries = detail::EntriesOf<E>();
        info_.AddOperation({name, ArgKind::Int, [fn, entries](Behaviour& b, const Value& v) {
                                E e{};
                                detail::FromValue(v, e, entries);
                                (Self(b).*fn)(e);
                            }});
    }

    // An instance field, read and written in place.
    template <class M>
    void Field(const char* name, M member) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
        auto entries = detail::EntriesOf<V>();
        info_.AddField({name, false, entries,
                        [member](const Behaviour* b) { return detail::ToValue(Self(*b).*member); },
                        [member, entries](Behaviour* b, const Value& v) {
                            return detail::FromValue(v, Self(*b).*member, entries);
                        }});
    }

    // A static field of the type, reachable without an instance.
    template <class V>
    void StaticField(const char* name, V* variable) {
        auto entries = detail::EntriesOf<V>();
        info_.AddField({name, true, entries, [variable](const Behaviour*) { return detail::ToValue(*variable); },
                        [variable, entries](Behaviour*, const Value& v) {
                            return detail::FromValue(v, *variable, entries);
                        }});
    }

    // A computed static field, read-only, reachable without an instance.
    void StaticProperty(const char* name, std::function<Value()> get) {
        info_.AddField({name, true, {}, [get](const Behaviour*) { return get(); },
                        [](Behaviour*, const Value&) { return false; }});
    }

    // A computed field: getter and optional setter over the instance.
    void Property(const char* name, std::function<Value(const T&)> get,
                  std::function<bool(T&, const Value&)> set = nullptr) {
        info_.AddField({name, false, {}, [get](const Behaviour* b) { return get(Self(*b)); },
                        [set](Behaviour* b, const Value& v) { return set ? set(Self(*b), v) : false; }});
    }

private:
    static T& Self(Behaviour& b) { return static_cast<T&>(b); }
    static const T& Self(const Behaviour& b) { return static_cast<const T&>(b); }
    TypeInfo& info_;
};

const TypeInfo& BehaviourTypeInfo();

// The table of T, built once from T::Describe and the tables of its declared base.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = [] () -> const TypeInfo& {
        const TypeInfo* base = &BehaviourTypeInfo();
        if constexpr (requires { typename T::BaseType; }) base = &TypeOf<typename T::BaseType>();
        static TypeInfo built(T::TypeName, base);
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
            TypeBuilder<T> builder(built);
            T::Describe(builder);
        }
        TypeRegistry::Add(built);
        return built;
    }();
    return info;
}

// Inside a behaviour class: gives it a type name and its table. A derived behaviour that should
// inherit its base's table also declares `using BaseType = Base;`.
#define PARKYARD_BEHAVIOUR(T)                                                                              \
public:                                                                                                    \
    static constexpr const char* TypeName = #T;                                                            \
    const TypeInfo& GetType() const override { return TypeOf<T>(); }                                       \
                                                                                                           \
private:

// At file scope in the type's .cpp: makes the type known by name before any instance exists.
#define PARKYARD_REGISTER(T) [[maybe_unused]] static const TypeInfo& parkyard_type_##T = TypeOf<T>()
