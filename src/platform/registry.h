// The registry of behaviour kinds: name -> factory, the fields a scene file may set (with their
// types and defaults), and the public operations that buttons, toggles and animation events call
// by name. Scene files reach behaviours only through it.
//
//   void Tile::Describe(Kind<Tile>& k) {
//       k.Field("myIsBonusTile", &Tile::myIsBonusTile);
//       k.Operation("SetIsHovered", &Tile::SetIsHovered);
//   }
//   EMBER_REGISTER_KIND(Tile);   // in tile.cpp
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/field_codec.h"

namespace ember {

class Behaviour;
class Node;

// The allowed span of a numeric field.
struct FieldRange {
    double lo, hi;
};
std::string FormatNumber(double d);  // "1000", "0.5"

struct FieldInfo {
    std::string name;
    std::string type;  // for messages and docs: "bool", "float", "list of Tile", ...
    std::function<std::string(Behaviour&, const Value&, FieldContext&)> read;
    std::function<Value(const Behaviour&)> write;
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Behaviour&, const std::string&)> call;
};

struct KindInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, OperationInfo> operations;

    const FieldInfo* FindField(const std::string& field) const;
    const OperationInfo* FindOperation(const std::string& op) const;
};

class KindRegistry {
public:
    static KindRegistry& Get();
    void Add(KindInfo info);
    const KindInfo* Find(const std::string& name) const;
    const KindInfo* Find(std::type_index type) const;
    std::vector<const KindInfo*> All() const;
    // Attaches a new behaviour of the named kind; nullptr for an unknown kind.
    Behaviour* AddTo(Node& node, const std::string& kind) const;

private:
    std::map<std::string, KindInfo> kinds_;
    std::map<std::type_index, std::string> byType_;
};

template <class T>
class Kind {
public:
    explicit Kind(KindInfo& info) : info_(info) {}

    template <class F>
    Kind& Field(const std::string& name, F T::*member) {
        info_.fields.push_back(FieldInfo{
            name, FieldCodec<F>::TypeName(),
            [member](Behaviour& b, const Value& v, FieldContext& ctx) {
                return FieldCodec<F>::Read(v, static_cast<T&>(b).*member, ctx);
            },
            [member](const Behaviour& b) {
                return FieldCodec<F>::Write(static_cast<const T&>(b).*member);
            }});
        return *this;
    }
    // A number that sizes an allocation or a loop (counts, rates, grid cells): refused outside
    // lo..hi when the file is read, so that a file cannot ask for a billion of anything.
    template <class F>
    Kind& Field(const std::string& name, F T::*member, FieldRange range) {
        static_assert(std::is_arithmetic_v<F>);
        info_.fields.push_back(FieldInfo{
            name, FieldCodec<F>::TypeName(),
            [member, range](Behaviour& b, const Value& v, FieldContext& ctx) -> std::string {
                F read{};
                std::string err = FieldCodec<F>::Read(v, read, ctx);
                if (!err.empty()) return err;
                if (read < range.lo || read > range.hi)
                    return "out of range: expected " + FormatNumber(range.lo) + ".." +
                           FormatNumber(range.hi);
                static_cast<T&>(b).*member = read;
                return "";
            },
            [member](const Behaviour& b) {
                return FieldCodec<F>::Write(static_cast<const T&>(b).*member);
            }});
        return *this;
    }
    // An enumeration field, written in files by value name or number.
    template <class E>
    Kind& Field(const std::string& name, E T::*member, std::vector<std::string> names) {
        static_assert(std::is_enum_v<E>);
        info_.fields.push_back(FieldInfo{
            name, "enum",
            [member, names](Behaviour& b, const Value& v, FieldContext&) -> std::string {
                int n = 0;
                std::string err = ReadEnumValue(v, names, n);
                if (err.empty()) static_cast<T&>(b).*member = static_cast<E>(n);
                return err;
            },
            [member, names](const Behaviour& b) -> Value {
                int n = static_cast<int>(static_cast<const T&>(b).*member);
                if (n >= 0 && n < static_cast<int>(names.size())) return Value(names[n]);
                return Value(n);
            }});
        return *this;
    }
    // An operation callable by name; with one parameter, the binding's argument text is converted
    // (bool: "true"/"false"/"1"/"0"; numbers; strings as they stand).
    Kind& Operation(const std::string& name, void (T::*fn)()) {
        info_.operations[name] = {name, false, [fn](Behaviour& b, const std::string&) {
                                      (static_cast<T&>(b).*fn)();
                                  }};
        return *this;
    }
    template <class A>
    Kind& Operation(const std::string& name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.operations[name] = {name, true, [fn](Behaviour& b, const std::string& s) {
                                      Arg a{};
                                      detail::ArgAs(s, a);
                                      (static_cast<T&>(b).*fn)(a);
                                  }};
        return *this;
    }

private:
    KindInfo& info_;
};

template <class T>
struct KindRegistrar {
    explicit KindRegistrar(const char* name) {
        KindInfo info;
        info.name = name;
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Behaviour>(new T()); };
        Kind<T> k(info);
        T::Describe(k);
        KindRegistry::Get().Add(std::move(info));
    }
};

#define EMBER_REGISTER_KIND(T) static ::ember::KindRegistrar<T> ember_kind_registrar_##T(#T)

}  // namespace ember
