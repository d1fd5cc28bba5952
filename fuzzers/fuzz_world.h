// What the fuzz targets share: a world over an empty content folder that knows one template made
// in code ("fuzz/b", with children, node references and button bindings), so that template
// copies and their overrides are reachable from a fuzzed file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/content.h"
#include "platform/world.h"

namespace ember::fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline const NodeDesc& FixedTemplate() {
    static NodeDesc desc = [] {
        NodeDesc d;
        std::string error;
        if (!ParseTemplateText(R"({"name": "Panel", "components": [{"kind": "UIRoot"}],
            "children": [
              {"name": "Button", "components": [{"kind": "UIRect"},
                 {"kind": "UIButton", "onClick": [{"target": "Light", "operation": "Play"},
                                                   {"target": "Light", "operation": "Play"}]}]},
              {"name": "Light", "position": [0, 2, 0], "components": [{"kind": "Light"},
                 {"kind": "Animator", "controller": "none"}]}]})",
                               "templates/fuzz/b.template", d, error))
            std::abort();
        return d;
    }();
    return desc;
}

// Quiet, and with the fixed template.
inline void Prepare(World& world) {
    world.Log().SetQuiet(true);
    world.Content().AddTemplate("fuzz/b", FixedTemplate());
}

// Made once and never torn down: the targets that need no fresh world share it. Its log is
// emptied for each input so that a long run does not grow it.
inline World& SharedWorld() {
    static World* world = [] {
        auto* w = new World("/nonexistent-fuzz-content");
        Prepare(*w);
        return w;
    }();
    world->Log().Clear();
    return *world;
}

}  // namespace ember::fuzz
