// The preference file reader. A file it accepts must come back unchanged through Serialize.
#include <cstdio>
#include <cstdlib>

#include "fuzz_world.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    PreferenceStore store;
    std::string error;
    if (!PreferenceStore::Parse(fuzz::Text(data, size), store, error)) return 0;
    PreferenceStore again;
    if (!PreferenceStore::Parse(store.Serialize(), again, error) || again.Ints() != store.Ints() ||
        again.Strings() != store.Strings()) {
        std::fprintf(stderr, "a preference file read back differently: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
