// How a field of a behaviour is read from a scene file's value (and written back for state
// dumps). Add a specialisation of FieldCodec for a new field type next to the type.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/ref.h"
#include "platform/template.h"
#include "platform/value.h"

namespace ember {

class Node;
class Behaviour;
class World;

// What a field reader may ask of the file being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves a node path ("Board/Tile 3") once the whole file is built; `apply` gets the node
    // (never null) and returns an error text, or "" when it took it.
    virtual void DeferNode(const std::string& path, std::function<std::string(Node&)> apply) = 0;
    // Returns an error text, or "" on success; the Template codec hands it on as its own result.
    virtual std::string LoadTemplate(const std::string& name, Template& out) = 0;
    virtual World& GetWorld() = 0;
};

std::string ReadEnumValue(const Value& v, const std::vector<std::string>& names, int& out);
std::string DescribeBehaviourKind(const std::type_info& type);
std::string NodeLacksKind(const Node& n, const std::type_info& type);

// Declared without a body, so a field type that has no specialisation fails to compile. Enable
// lets one specialisation cover a whole family of types. In each, Read returns "" on success and
// otherwise the error text.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static const char* TypeName() { return "bool"; }
    static std::string Read(const Value& v, bool& out, FieldContext&) {
        if (!v.IsBool()) return std::string("expected a bool, found a ") + v.TypeName();
        out = v.AsBool();
        return "";
    }
    static Value Write(bool b) { return b; }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static const char* TypeName() { return std::is_integral_v<N> ? "integer" : "number"; }
    static std::string Read(const Value& v, N& out, FieldContext&) {
        if (!v.IsNumber()) return std::string("expected a number, found a ") + v.TypeName();
        double d = v.AsNumber();
        // Must come before the range checks: NaN compares false with everything, so the 1e30 test
        // for floats would let it through.
        if (!std::isfinite(d)) return "expected a finite number";
        if constexpr (std::is_integral_v<N>) {
            if (d != std::floor(d)) return "expected a whole number";
            // Compared as doubles before narrowing, because casting an out-of-range double to an
            // integer is undefined. For a 32-bit int, 2147483647 passes and 2147483648 is refused.
            if (d < static_cast<double>(std::numeric_limits<N>::min()) ||
                d > static_cast<double>(std::numeric_limits<N>::max()))
                return "number out of range";
        } else {
            // Well under a float's largest value, about 3.4e38, so the cast below cannot overflow
            // to infinity.
            if (std::fabs(d) > 1e30) return "number out of range";
        }
        // Written only after every check has passed, so a refused value leaves the field as it
        // was.
        out = static_cast<N>(d);
        return "";
    }
    static Value Write(N n) { return Value(static_cast<double>(n)); }
};

template <>
struct FieldCodec<std::string> {
    static const char* TypeName() { return "string"; }
    static std::string Read(const Value& v, std::string& out, FieldContext&) {
        if (!v.IsString()) return std::string("expected a string, found a ") + v.TypeName();
        out = v.AsString();
        return "";
    }
    static Value Write(const std::string& s) { return s; }
};

// Callers pass the address of a struct's first float and a count, so the members of Vec2, Vec3 and
// Rgba must stay adjacent and in this order.
std::string ReadFloats(const Value& v, float* out, int count, const char* what);

template <>
struct FieldCodec<Vec2> {
    static const char* TypeName() { return "[x, y]"; }
    static std::string Read(const Value& v, Vec2& out, FieldContext&) {
        return ReadFloats(v, &out.x, 2, "[x, y]");
    }
    static Value Write(Vec2 p) { return Value::List{p.x, p.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static const char* TypeName() { return "[x, y, z]"; }
    static std::string Read(const Value& v, Vec3& out, FieldContext&) {
        return ReadFloats(v, &out.x, 3, "[x, y, z]");
    }
    static Value Write(Vec3 p) { return Value::List{p.x, p.y, p.z}; }
};

template <>
struct FieldCodec<Rgba> {
    static const char* TypeName() { return "[r, g, b, a]"; }
    static std::string Read(const Value& v, Rgba& out, FieldContext&) {
        // Three numbers mean an opaque colour: [0.2, 0.4, 0.6] gets an alpha of 1. Any other value
        // goes to the four-number read below, whose message names both forms.
        if (v.IsList() && v.AsList().size() == 3) {
            out.a = 1;
            return ReadFloats(v, &out.r, 3, "[r, g, b] or [r, g, b, a]");
        }
        return ReadFloats(v, &out.r, 4, "[r, g, b] or [r, g, b, a]");
    }
    // Alpha is written even when the file left it out, so a three-number colour comes back as
    // four.
    static Value Write(Rgba c) { return Value::List{c.r, c.g, c.b, c.a}; }
};

// A node reference: the node's path in the file, or null.
template <>
struct FieldCodec<Ref<Node>> {
    static const char* TypeName() { return "node path"; }
    static std::string Read(const Value& v, Ref<Node>& out, FieldContext& ctx);
    static Value Write(const Ref<Node>& r);
};

// A behaviour reference: the path of the node that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static const char* TypeName() { return "node path"; }
    static std::string Read(const Value& v, Ref<T>& out, FieldContext& ctx) {
        // Null clears the reference at once; nothing is deferred.
        if (v.IsNull()) {
            out = nullptr;
            return "";
        }
        if (!v.IsString()) return std::string("expected a node path, found a ") + v.TypeName();
        // The deferred call writes through this address after Read has returned, so the field must
        // neither move nor be destroyed before then.
        Ref<T>* slot = &out;
        ctx.DeferNode(v.AsString(), [slot](Node& n) -> std::string {
            T* t = FindOn<T>(n);
            // The node exists but carries no T: the text goes back to whoever runs the deferred
            // call, and the field stays untouched.
            if (!t) return NodeLacksKind(n, typeid(T));
            *slot = t;
            return "";
        });
        // Says only that the path was taken down; whether it leads to a fitting node is known once
        // the file is built.
        return "";
    }
    static Value Write(const Ref<T>& r);
    template <class U>
    static U* FindOn(Node& n);
};

template <>
struct FieldCodec<Template> {
    static const char* TypeName() { return "template name"; }
    static std::string Read(const Value& v, Template& out, FieldContext& ctx) {
        if (v.IsNull()) {
            out = Template();
            return "";
        }
        if (!v.IsString()) return std::string("expected a template name, found a ") + v.TypeName();
        return ctx.LoadTemplate(v.AsString(), out);
    }
    // An empty template is written as null, which Read turns back into an empty one.
    static Value Write(const Template& t) { return t ? Value(t.Name()) : Value(); }
};

// Works through the item type's own codec, so lists of lists work too and their errors nest, as in
// "item 2: item 0: expected a finite number".
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return std::string("list of ") + FieldCodec<T>::TypeName(); }
    static std::string Read(const Value& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.IsList()) return std::string("expected a list, found a ") + v.TypeName();
        const auto& list = v.AsList();
        // Drops the old items, so each one is read into a fresh default and not over an earlier
        // value.
        out.clear();
        out.resize(list.size());  // sized first: deferred references point into it
        for (size_t i = 0; i < list.size(); ++i) {
            std::string err = FieldCodec<T>::Read(list[i], out[i], ctx);
            // Stops at the first bad item; those before it stay filled in and the rest stay at
            // their defaults.
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        return "";
    }
    static Value Write(const std::vector<T>& list) {
        Value::List l;
        for (const auto& x : list) l.push_back(FieldCodec<T>::Write(x));
        return l;
    }
};

namespace detail {
// The type of `out` picks the overload. None of them reports an error: text that doesn't fit
// becomes false or 0.
inline void ArgAs(const std::string& s, std::string& out) { out = s; }
// Exact match only: "True" and "yes" both give false.
inline void ArgAs(const std::string& s, bool& out) { out = (s == "true" || s == "1"); }
inline void ArgAs(const std::string& s, int& out) {
    try {
        // Reads a leading number and ignores the rest, so "12abc" gives 12; text without one, or a
        // number too large for int, throws and ends as 0.
        out = std::stoi(s);
    } catch (...) {
        out = 0;
    }
}
inline void ArgAs(const std::string& s, float& out) {
    try {
        out = std::stof(s);
    } catch (...) {
        out = 0;
    }
}
}  // namespace detail

template <class T>
template <class U>
U* FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::FindOn(Node& n) {
    return n.GetBehaviour<U>();
}
template <class T>
Value FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::Write(
    const Ref<T>& r) {
    // Writes the path of the carrying node, the form Read takes; the behaviour itself is found
    // again by its type T. An unset reference becomes null.
    return r ? Value(r->GetNode().PathName()) : Value();
}
}  // namespace ember
