/*
 * Holds the behaviour kinds by name, with a second index from C++ type to name, and creates
 * behaviours from them. Static registrars fill it through Add; lookups then hand out pointers into
 * it. The readers further down turn scene values into enums, floats and node references, and
 * return an empty string for success or a message for the user.
 */
#include "platform/registry.h"

#include <cstdio>

#include "platform/behaviour.h"
#include "platform/node.h"

namespace ember {

// With two fields of one name, the first described wins.
const FieldInfo* KindInfo::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* KindInfo::FindOperation(const std::string& op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
}

KindRegistry& KindRegistry::Get() {
    // Built on first call, so registrars in different source files can use it during static
    // initialisation in whatever order they run.
    static KindRegistry registry;
    return registry;
}

void KindRegistry::Add(KindInfo info) {
    // Must come before info is moved from below. A second kind of the same name replaces the first
    // in kinds_.
    byType_[info.type] = info.name;
    std::string name = info.name;
    kinds_[name] = std::move(info);
}

// The pointer stays valid while other kinds are added, as map entries do not move; behaviours rely
// on this through kind_.
const KindInfo* KindRegistry::Find(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

const KindInfo* KindRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : Find(it->second);
}

std::vector<const KindInfo*> KindRegistry::All() const {
    std::vector<const KindInfo*> out;
    for (const auto& [name, info] : kinds_) out.push_back(&info);
    return out;
}

Behaviour* KindRegistry::AddTo(Node& node, const std::string& kind) const {
    const KindInfo* info = Find(kind);
    if (!info) return nullptr;
    auto b = info->create();
    // Set before Attach, since the move leaves b empty.
    b->kind_ = info;
    return node.Attach(std::move(b));
}

std::string FormatNumber(double d) {
    char buf[32];
    // %g keeps six significant digits: 0.5 gives "0.5", but 1000000 gives "1e+06".
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

std::string ReadEnumValue(const Value& v, const std::vector<std::string>& names, int& out) {
    if (v.IsNumber()) {
        double d = v.AsNumber();
        // With three names, 2 is accepted, while 3 and 1.5 are refused. out is written only on
        // success.
        if (d != static_cast<int>(d) || d < 0 || d >= static_cast<double>(names.size()))
            return "enum value out of range";
        out = static_cast<int>(d);
        return "";
    }
    if (v.IsString()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.AsString()) {
                out = static_cast<int>(i);
                return "";
            }
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
        return "unknown value \"" + v.AsString() + "\" (one of: " + all + ")";
    }
    return std::string("expected an enum name or number, found a ") + v.TypeName();
}

std::string ReadFloats(const Value& v, float* out, int count, const char* what) {
    if (!v.IsList() || static_cast<int>(v.AsList().size()) != count)
        return std::string("expected ") + what;
    for (int i = 0; i < count; ++i) {
        const Value& e = v.AsList()[i];
        // The 1e30 limit is below the largest float, so the cast cannot overflow. Elements before
        // a bad one are already in out when the error returns.
        if (!e.IsNumber() || !std::isfinite(e.AsNumber()) || std::fabs(e.AsNumber()) > 1e30)
            return std::string("expected ") + what + " of finite numbers";
        out[i] = static_cast<float>(e.AsNumber());
    }
    return "";
}

std::string DescribeBehaviourKind(const std::type_info& type) {
    if (const KindInfo* k = KindRegistry::Get().Find(std::type_index(type))) return k->name;
    // An unregistered type gets the compiler's own spelling of its name.
    return type.name();
}

std::string NodeLacksKind(const Node& n, const std::type_info& type) {
    return "node \"" + n.PathName() + "\" has no " + DescribeBehaviourKind(type);
}

std::string FieldCodec<Ref<Node>>::Read(const Value& v, Ref<Node>& out, FieldContext& ctx) {
    if (v.IsNull()) {
        out = nullptr;
        return "";
    }
    if (!v.IsString()) return std::string("expected a node path, found a ") + v.TypeName();
    // The callback writes through this address, so out must not move or be destroyed before it
    // runs. Success here means only that the path was noted, not that the node was found.
    Ref<Node>* slot = &out;
    ctx.DeferNode(v.AsString(), [slot](Node& n) -> std::string {
        *slot = &n;
        return "";
    });
    return "";
}

Value FieldCodec<Ref<Node>>::Write(const Ref<Node>& r) {
    // A reference to a destroyed node reads as none and is written as null, which Read turns back
    // into none.
    return r ? Value(r->PathName()) : Value();
}

}  // namespace ember
