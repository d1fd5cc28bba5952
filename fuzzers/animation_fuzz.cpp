// Animation controller assets: parse, then play the asset on a node that has the nodes its
// tracks name, flipping every parameter and entering every state over a few hundred frames, so
// that sampling, transitions, blends and events run on whatever the file holds.
#include <set>

#include "fuzz_world.h"
#include "platform/animator.h"
#include "platform/animator_asset.h"
#include "platform/node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    auto asset = std::make_shared<AnimatorController>();
    std::string error;
    if (!ParseAnimatorText(fuzz::Text(data, size), "animations/fuzz.anim", *asset, error)) return 0;
    World& world = fuzz::SharedWorld();
    AddAnimatorController(world, "fuzz/anim", asset);
    // The nodes the tracks name, so that their paths resolve.
    NodeDesc root;
    root.name = "Animated";
    root.components.push_back({"Animator", {{"controller", Value("fuzz/anim")}}});
    std::set<std::string> paths;
    for (const auto& s : asset->states)
        for (const auto& t : s.clip.tracks)
            if (!t.path.empty() && paths.size() < 16) paths.insert(t.path);
    for (const auto& path : paths) {
        NodeDesc* at = &root;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
            start = slash == std::string::npos ? path.size() + 1 : slash + 1;
            if (part.empty()) continue;
            NodeDesc* next = nullptr;
            for (auto& c : at->children)
                if (c.name == part) next = &c;
            if (!next) {
                at->children.push_back({});
                at->children.back().name = part;
                next = &at->children.back();
            }
            at = next;
        }
    }
    SceneDesc scene;
    scene.name = "FuzzAnimation";
    scene.roots.push_back(root);
    if (!world.ActivateScene("FuzzAnimation", scene, error)) return 0;
    auto* animator = world.FindBehaviour<Animator>();
    if (!animator) return 0;
    uint32_t bits = size ? data[size / 2] * 2654435761u : 1;
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 20 == 0) {
            size_t i = 0;
            for (const auto& [name, init] : asset->parameters)
                animator->SetBool(name, ((bits >> ((frame / 20 + i++) % 32)) & 1) != 0);
        }
        if (frame % 60 == 30 && !asset->states.empty())
            animator->Play(asset->states[(frame / 60) % asset->states.size()].name);
        world.Step(frame % 7 == 0 ? 0.1f : 1.0f / 60.0f);
    }
    return 0;
}
