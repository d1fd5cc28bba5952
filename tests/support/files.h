// Small file helpers the tests share: a fresh folder of their own, and a whole file as text.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ember::testing_support {

// A new, empty folder under /tmp named after `what`.
inline std::string TempDir(const std::string& what) {
    std::string tmpl = "/tmp/emberpath-" + what + "-XXXXXX";
    return mkdtemp(tmpl.data());
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace ember::testing_support
