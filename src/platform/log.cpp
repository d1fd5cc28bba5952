/*
 * Stores errors in order and echoes errors and infos to stderr; the quiet flag mutes the echo
 * only, so a quiet error is still recorded.
 */
#include "platform/log.h"

#include <cstdio>

namespace ember {

void ErrorLog::Error(const std::string& message) {
    lines_.push_back(message);
    if (!quiet_) std::fprintf(stderr, "error: %s\n", message.c_str());
}

void ErrorLog::Info(const std::string& message) {
    if (!quiet_) std::fprintf(stderr, "%s\n", message.c_str());
}

bool ErrorLog::Contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace ember
