// Template files: parse one, register it as "fuzz/a" (so it can name itself and make a cycle;
// "fuzz/b" is a fixed one to copy and override), then build it the way an Instantiate would.
#include "fuzz_world.h"
#include "platform/node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    NodeDesc desc;
    std::string error;
    if (!ParseTemplateText(fuzz::Text(data, size), "templates/fuzz/a.template", desc, error))
        return 0;
    // A fresh world each time: the template cache must not carry one input into the next.
    World world("/nonexistent-fuzz-content");
    fuzz::Prepare(world);
    world.Content().AddTemplate("fuzz/a", desc);
    Template t;
    if (!world.Content().GetTemplate("fuzz/a", t, error)) return 0;
    world.Content().BuildTemplate(t, error);
    return 0;
}
