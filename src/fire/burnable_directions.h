// The sides through which a burnable passes fire and its forerunner on. Fixed board directions:
// they do not turn with the object. `up` and `down` are stored with the level and read by nothing.
#pragma once

#include "platform/field_codec.h"

namespace ember {

struct BurnableDirections {
    bool forward = false;   // North, +z
    bool backward = false;  // South, -z
    bool left = false;      // West, -x
    bool right = false;     // East, +x
    bool up = false;
    bool down = false;
};

// Written in files as {"forward": true, "right": true}; absent sides are false.
template <>
struct FieldCodec<BurnableDirections> {
    static const char* TypeName() { return "burn directions"; }
    static std::string Read(const Value& v, BurnableDirections& out, FieldContext&) {
        if (!v.IsRecord()) return std::string("expected a record of sides, found a ") + v.TypeName();
        BurnableDirections d;
        for (const auto& [side, flag] : v.AsRecord()) {
            bool* slot = Slot(d, side);
            if (!slot) return "unknown side \"" + side + "\" (forward, backward, left, right, up, down)";
            if (!flag.IsBool()) return "side \"" + side + "\": expected a bool";
            *slot = flag.AsBool();
        }
        out = d;
        return "";
    }
    static Value Write(const BurnableDirections& d) {
        return Value::Record{{"forward", d.forward}, {"backward", d.backward}, {"left", d.left},
                             {"right", d.right},     {"up", d.up},             {"down", d.down}};
    }

private:
    static bool* Slot(BurnableDirections& d, const std::string& side) {
        if (side == "forward") return &d.forward;
        if (side == "backward") return &d.backward;
        if (side == "left") return &d.left;
        if (side == "right") return &d.right;
        if (side == "up") return &d.up;
        if (side == "down") return &d.down;
        return nullptr;
    }
};

}  // namespace ember
