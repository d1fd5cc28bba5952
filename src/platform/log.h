// The error log: every message the game writes, kept for the state dump and the tests, and echoed
// to stderr unless quiet.
#pragma once

#include <string>
#include <vector>

namespace ember {

class ErrorLog {
public:
    void Error(const std::string& message);
    void Info(const std::string& message);  // stderr only, not part of the error log
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    void Clear() { lines_.clear(); }
    void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    std::vector<std::string> lines_;
    bool quiet_ = false;
};

}  // namespace ember
