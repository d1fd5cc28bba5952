// A cheap look at JSON text before it is parsed: how deep its brackets nest. The parsers and the
// trees they build recurse, so a file written to nest a million levels must be turned away first.
#pragma once

#include <string>

namespace ember {

constexpr int kMaxJsonNesting = 512;

// True when no bracket of `text` (outside strings) lies deeper than `maxDepth`.
bool JsonNestingWithin(const std::string& text, int maxDepth = kMaxJsonNesting);

}  // namespace ember
