// Scene files: parse, build the nodes (kinds, fields, template copies and their overrides,
// references), make the scene live and run a few frames, so that every kind's wake and frame
// steps see the fuzzed fields. Any crash, leak or undefined behaviour is a fault; errors are
// fine.
#include <cstdio>

#include "fuzz_world.h"
#include "platform/node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    SceneDesc desc;
    std::string error;
    if (!ParseSceneText(fuzz::Text(data, size), "scenes/Fuzz.scene", desc, error)) return 0;
    desc.name = "Fuzz";
    World& world = fuzz::SharedWorld();
    if (!world.ActivateScene("Fuzz", desc, error)) {
        if (std::getenv("FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", error.c_str());
        return 0;
    }
    for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60.0f);
    return 0;
}
