// The broken files of tests/robust/hostile/ and the one error each must give.
#pragma once

#include <string>
#include <vector>

namespace ember::hostile {

std::string Dir();  // tests/robust/hostile, also a content folder of its own

struct Expectation {
    std::string file;     // relative to Dir(): scenes/, templates/, animations/, prefs/ or input/
    std::string message;  // what the error must contain
};
// expected.txt: one "file<TAB>message" a line.
std::vector<Expectation> ReadExpectations();
// Every hostile file, relative to Dir().
std::vector<std::string> ListFiles();
// Loads one file the way the game would and returns its error ("" when it loaded).
std::string ErrorFor(const std::string& file);

}  // namespace ember::hostile
