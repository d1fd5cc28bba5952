/*
 * Parses a level's map text into a LevelAbout, then ties the letters of its pieces grid to board
 * objects by comparing lattice cells. A header starts in the first column and has a colon; one
 * with no value opens a section that lasts until the next header. The letter lookups depend on the
 * cells filled by ReadLevelAbout and find nothing without them.
 */
#include "solver/level_about.h"

#include <fstream>
#include <sstream>

namespace ember::solve {

std::string TrimMapText(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

namespace {


// A header value without a trailing "  # note".
std::string Value(const std::string& s) {
    // The mark counts only after a space: "3  # note" gives "3", while "a#b" is kept whole.
    size_t hash = s.find(" #");
    return TrimMapText(hash == std::string::npos ? s : s.substr(0, hash));
}

}  // namespace

bool ReadLevelAbout(const std::string& mapsDir, const std::string& level, LevelAbout& out,
                    std::string& error) {
    out = {};
    std::string path = mapsDir + "/" + level + ".map";
    std::ifstream in(path);
    if (!in) {
        path = mapsDir + "/" + level + ".about";
        // A successful open clears the failed state left by the first try, so the same stream can
        // be read on.
        in.open(path);
        if (!in) return true;
    }
    out.found = true;
    std::vector<std::string> pieces;
    std::string section, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (TrimMapText(line).empty() || TrimMapText(line)[0] == '#') continue;
        size_t colon = line.find(':');
        if (line[0] != ' ' && colon != std::string::npos) {
            std::string key = TrimMapText(line.substr(0, colon));
            // The idea field does not use this value; it is trimmed from the raw line and keeps
            // any " #" in its text.
            std::string value = Value(line.substr(colon + 1));
            section = value.empty() ? key : "";
            if (key == "chapter") out.chapter = value;
            else if (key == "idea") out.idea = TrimMapText(line.substr(colon + 1));
            else if (key == "needs") {
                for (char c : value)
                    if (c != ' ') out.needs += c;
            } else if (key == "retakes") {
                // stoi throws when no number leads the text, as with an empty value, and when the
                // number does not fit an int.
                try {
                    out.retakes = std::stoi(value);
                } catch (const std::exception&) {
                    error = path + ": retakes: not a number: " + value;
                    return false;
                }
            }
            continue;
        }
        // Only the two-space indent is cut. Further spaces are empty cells, and trimming them
        // would shift the row's letters to a smaller x.
        if (section == "pieces") pieces.push_back(line.rfind("  ", 0) == 0 ? line.substr(2) : TrimMapText(line));
    }
    // The north row comes first; the lattice z counts up northwards from the south row.
    for (size_t r = 0; r < pieces.size(); ++r)
        for (size_t x = 0; x < pieces[r].size(); ++x) {
            // With three rows, r = 0 lands on z = 2 and r = 2 on z = 0. Blank lines were skipped
            // while reading and do not count as rows, so an empty row has to be drawn with dots.
            char c = pieces[r][x];
            if (c != ' ' && c != '.')
                out.cells[c].push_back({static_cast<int>(x), static_cast<int>(pieces.size() - 1 - r)});
        }
    return true;
}

std::vector<int> ObjectsOfLetter(const Board& board, const LevelAbout& about, char letter) {
    std::vector<int> out;
    auto it = about.cells.find(letter);
    if (it == about.cells.end()) return out;
    for (size_t o = 0; o < board.objects.size(); ++o)
        for (const BoardPart& p : board.objects[o].parts) {
            if (p.tile < 0) continue;
            std::pair<int, int> at{board.tiles[p.tile].x, board.tiles[p.tile].z};
            bool mine = false;
            for (const auto& c : it->second) mine = mine || c == at;
            if (mine) {
                out.push_back(static_cast<int>(o));
                // One matching part is enough; stopping here keeps a long piece from being listed
                // once per part.
                break;
            }
        }
    return out;
}

char LetterOf(const Board& board, const LevelAbout& about, int object) {
    for (const auto& [letter, cells] : about.cells)
        for (int o : ObjectsOfLetter(board, about, letter))
            if (o == object) return letter;
    return 0;
}

}  // namespace ember::solve
