// A build without the window frontend still starts: it runs headless. The window frontend's own
// RunWindowed (a strong definition) replaces this one when it is linked in.
#include <cstdio>

#include "frontend/headless/headless_runner.h"
#include "frontend/run_options.h"

namespace ember {

__attribute__((weak)) int RunWindowed(const RunOptions& options) {
    std::fprintf(stderr, "This build has no window; running headless.\n");
    RunOptions headless = options;
    headless.headless = true;
    return RunHeadless(headless);
}

}  // namespace ember
