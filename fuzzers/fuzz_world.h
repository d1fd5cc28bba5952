// What the fuzz targets share: a world over an empty content folder (nothing is read while an
// input runs) that knows, from the start, the game's own templates and animation controllers,
// one template made here ("fuzz/b", with children, node references and button bindings) and a
// chain of nested ones ("fuzz/n0" ..), so that template copies, their overrides, deep nesting
// and the game's kinds are reachable from a fuzzed file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/animator_asset.h"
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
                 {"kind": "Animator", "controller": "bonus_flask"}]}]})",
                               "templates/fuzz/b.template", d, error))
            std::abort();
        return d;
    }();
    return desc;
}

// Every file below content/<folder> with that extension: its name (path without the
// extension) and text.
inline std::vector<std::pair<std::string, std::string>> GameFiles(const std::string& folder,
                                                                  const std::string& extension) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> out;
    fs::path dir = fs::path(EMBERPATH_CONTENT_DIR) / folder;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != extension) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string name = fs::relative(e.path(), dir).replace_extension().generic_string();
        out.emplace_back(name, ss.str());
    }
    return out;
}

// "fuzz/n0" .. "fuzz/n19": each holds four copies of the next, so that an input naming one
// reaches the template nesting limit and the node budget without a large file.
constexpr int kNestedTemplates = 20;
inline void AddNestedTemplates(World& world) {
    for (int i = 0; i < kNestedTemplates; ++i) {
        NodeDesc d;
        d.name = "Nest";
        d.components.push_back({"ParticleEmitter", {}});
        if (i + 1 < kNestedTemplates)
            for (int k = 0; k < 4; ++k) {
                NodeDesc copy;
                copy.templateName = "fuzz/n" + std::to_string(i + 1);
                copy.name = "Copy " + std::to_string(k);
                d.children.push_back(copy);
            }
        world.Content().AddTemplate("fuzz/n" + std::to_string(i), d);
    }
}

// Quiet, with the game's templates and controllers (parsed once) and the fixed template.
inline void Prepare(World& world) {
    world.Log().SetQuiet(true);
    static const auto templates = [] {
        std::vector<std::pair<std::string, NodeDesc>> out;
        std::string error;
        for (const auto& [name, text] : GameFiles("templates", ".template")) {
            NodeDesc d;
            if (ParseTemplateText(text, "templates/" + name + ".template", d, error))
                out.emplace_back(name, std::move(d));
        }
        return out;
    }();
    static const auto animations = [] {
        std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> out;
        std::string error;
        for (const auto& [name, text] : GameFiles("animations", ".anim")) {
            auto asset = std::make_shared<AnimatorController>();
            asset->name = name;
            if (ParseAnimatorText(text, "animations/" + name + ".anim", *asset, error))
                out.emplace_back(name, asset);
        }
        return out;
    }();
    for (const auto& [name, desc] : templates) world.Content().AddTemplate(name, desc);
    for (const auto& [name, asset] : animations) AddAnimatorController(world, name, asset);
    world.Content().AddTemplate("fuzz/b", FixedTemplate());
    AddNestedTemplates(world);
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
