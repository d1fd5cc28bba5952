// Input scripts: parse, then play the script for a bounded number of frames on a scene with a
// camera and a button, so that node aiming and the pointer state machine run too.
#include "frontend/session/input_script.h"
#include "fuzz_world.h"
#include "platform/content.h"

namespace {

const ember::SceneDesc& AimScene() {
    static ember::SceneDesc scene = [] {
        ember::SceneDesc s;
        std::string error;
        ember::ParseSceneText(R"({"nodes": [
            {"name": "Main Camera", "position": [0, 8, -6], "rotation": [50, 0, 0],
             "components": [{"kind": "Camera"}]},
            {"name": "Box", "position": [1, 0, 1], "components": [{"kind": "BoxCollider"}]},
            {"name": "Canvas", "components": [{"kind": "UIRoot"}], "children": [
                {"name": "Button", "components": [{"kind": "UIRect"}, {"kind": "UIButton"}]}]}]})",
                              "scenes/FuzzAim.scene", s, error);
        return s;
    }();
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseInputScript(fuzz::Text(data, size), "fuzz.input", commands, error)) return 0;
    World& world = fuzz::SharedWorld();
    if (world.ActiveSceneName() != "FuzzAim" && !world.ActivateScene("FuzzAim", AimScene(), error))
        std::abort();
    InputScriptPlayer player(std::move(commands), "fuzz.input");
    for (int frame = 0; frame < 600 && !player.Finished() && player.Error().empty(); ++frame) {
        player.BeforeFrame(world);
        world.Step(1.0f / 60.0f);
    }
    world.Input() = InputState{};
    return 0;
}
