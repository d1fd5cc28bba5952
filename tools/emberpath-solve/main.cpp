// emberpath-solve: proves levels can be won. It reads a level's board off its live scene, searches
// every arrangement reachable by one-tile slides, and prints whether the level can be won, the
// fewest slides, how many arrangements it explored and how long that took, and the winning slides
// as an input script the game replays.
//
//   emberpath-solve Level03_TwoStools            one level, with its winning script
//   emberpath-solve --all                        every level of the scene list
//   emberpath-solve --all --table                the table of docs/levels.md
//   emberpath-solve --all --write-solutions DIR  DIR/<Level>.input and DIR/<Level>.bonus.input
//   emberpath-solve --measures Level13_CornerSwap   what the map of every arrangement tells
//   emberpath-solve --all --measures [--table]   the same for every level (the measures table)
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/world.h"
#include "solver/board_reader.h"
#include "solver/level_table.h"
#include "solver/level_set.h"
#include "solver/solution_script.h"

using namespace ember;
using namespace ember::solve;

namespace {

// The environment variable wins over the path built into the program as soon as it is set, even
// when it is set to nothing. main calls this before it parses the command line, so --content
// overrides both.
std::string DefaultContentDir() {
    if (const char* env = std::getenv("EMBERPATH_CONTENT")) return env;
    return EMBERPATH_CONTENT_DIR;
}

// A solution written by hand is kept; the solver only rewrites its own.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ifstream old(path, std::ios::binary);
    std::string first;
    // Only the first line tells whose file it is. A kept file counts as success, so the caller
    // goes on to the next level; a missing or empty file yields no first line and is written.
    if (old && std::getline(old, first) && !IsSolverScript(first)) return true;
    old.close();
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

void PrintReport(const LevelReport& r, bool withScript) {
    const SearchResult& s = r.result;
    const Board& b = r.board;
    // A search too short for the clock may report 0 seconds; the rate is then shown as 0 instead
    // of dividing by zero.
    double rate = s.seconds > 0 ? s.explored / s.seconds : 0;
    if (s.fewest.found)
        std::printf("%s: solvable, fewest slides %zu", b.level.c_str(), s.fewest.slides.size());
    else
        std::printf("%s: NOT solvable%s", b.level.c_str(), s.hitLimit ? " (search limit reached)" : "");
    if (b.BonusCount() > 0) {
        if (s.allBonus.found)
            std::printf(", every bonus (%d) in %zu", b.BonusCount(), s.allBonus.slides.size());
        else
            std::printf(", every bonus (%d): not reachable", b.BonusCount());
    }
    std::printf("; %lld arrangements explored in %.2f ms (%.0f per second)\n",
                static_cast<long long>(s.explored), s.seconds * 1000.0, rate);
    if (withScript && s.fewest.found)
        std::printf("%s", SolutionScript(b, s.fewest, "the fewest slides to a win").c_str());
}

// Boards are read one by one (the world is one), then measured side by side on `jobs` threads.
int PrintMeasures(World& world, const std::vector<std::string>& levels, const std::string& mapsDir,
                  bool table, int jobs, std::chrono::steady_clock::time_point t0) {
    // Both lists get their full size before a thread starts. Each thread then writes only to the
    // slot of the index it drew, so the slots need no lock, as long as nothing resizes the lists.
    std::vector<LevelMeasures> all(levels.size());
    std::vector<std::string> errors(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        if (!ReadLevelToMeasure(world, levels[i], mapsDir, all[i], errors[i])) {
            std::fprintf(stderr, "error: %s\n", errors[i].c_str());
            return 2;
        }
    // Postfix ++ on the atomic hands out each index once. With 5 levels and 4 workers, indices 0
    // to 4 go to whoever is free, and a worker that draws 5 or more stops.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < all.size();) MeasureBoard(all[i], errors[i]);
    };
    std::vector<std::thread> threads;
    // Counting from 1 leaves a share for the calling thread, which runs work itself below: 4 jobs
    // start 3 threads, and 1, 0 or a negative number start none.
    for (int j = 1; j < std::max(jobs, 1); ++j) threads.emplace_back(work);
    work();
    // The results may be read only after every thread has ended; destroying a thread that was not
    // joined would also end the program.
    for (auto& t : threads) t.join();

    bool allSolvable = true;
    double seconds = 0;
    int64_t mapped = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Errors are looked at in list order after all the measuring, so the one reported does not
        // depend on which thread finished first.
        if (!errors[i].empty()) {
            std::fprintf(stderr, "error: %s\n", errors[i].c_str());
            return 2;
        }
        allSolvable = allSolvable && all[i].measures.par >= 0;
        // This adds up the time of each level, so with several threads the sum can exceed the time
        // that passed; total below is the clock time since t0.
        seconds += all[i].measures.seconds;
        mapped += all[i].measures.mapped;
        if (!table) std::printf("%s", MeasuresText(all[i]).c_str());
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (table)
        std::printf("%s", MeasuresTable(all).c_str());
    else if (levels.size() > 1)
        std::printf("%zu levels measured: %lld arrangements mapped, %.3f s measuring (on %d threads), "
                    "%.3f s in all with loading the scenes\n",
                    levels.size(), static_cast<long long>(mapped), seconds, std::max(jobs, 1), total);
    return allSolvable ? 0 : 1;
}

}  // namespace

// Exit codes: 0 when every level asked for can be won, 1 when at least one cannot, 2 for a wrong
// command line, an unreadable level or a failed write. Help also ends with 0.
int main(int argc, char** argv) {
    std::string contentDir = DefaultContentDir();
    std::string level;
    bool all = false, table = false;
    std::string solutionsDir;
    bool measures = false;
    int jobs = 4;
    std::string mapsDir;
    CLI::App app{"Proves that Emberpath levels can be won and prints the winning slides."};
    app.add_option("level", level, "A level of the scene list");
    app.add_flag("--all", all, "Every level after the tutorial in the scene list");
    app.add_flag("--table", table, "Print the table of the levels (docs/levels.md)");
    app.add_option("--write-solutions", solutionsDir,
                   "Write <Level>.input and <Level>.bonus.input into this folder");
    app.add_option("--content", contentDir, "The content folder");
    app.add_flag("--measures", measures,
                 "Map every reachable arrangement: wins, dead ends, first slides, pieces held "
                 "still, pieces taken up again, fewest-slide orders, the hardest start");
    app.add_option("--jobs", jobs, "Levels measured side by side (--measures; default 4)");
    app.add_option("--maps", mapsDir, "The level maps (chapter, idea, needs; default beside the content)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the message. Asking for help arrives here as an exception too,
        // with code 0; the other codes are folded into 2 so that 1 keeps its one meaning.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // The two sides are equal in both wrong cases: no level and no --all gives true == true, a
    // level together with --all gives false == false.
    if (level.empty() == !all) {
        std::fprintf(stderr, "error: name one level or give --all\n");
        return 2;
    }

    auto t0 = std::chrono::steady_clock::now();
    World world(contentDir);
    std::vector<std::string> levels = all ? LevelNames(world) : std::vector<std::string>{level};
    if (levels.empty()) {
        std::fprintf(stderr, "error: the scene list holds no levels\n");
        return 2;
    }
    if (measures) {
        // Worked out after parsing, so the default follows a folder given with --content.
        if (mapsDir.empty()) mapsDir = contentDir + "/../tools/levelgen/maps";
        return PrintMeasures(world, levels, mapsDir, table, jobs, t0);
    }
    std::vector<LevelReport> reports;
    bool allSolvable = true;
    int64_t explored = 0;
    double searchSeconds = 0;
    for (const auto& name : levels) {
        LevelReport r;
        std::string error;
        if (!SolveLevel(world, name, r, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 2;
        }
        // A level that cannot be won only changes the exit code; the loop goes on. An error above
        // stops the run at once, and files written for earlier levels stay.
        allSolvable = allSolvable && r.result.fewest.found;
        explored += r.result.explored;
        searchSeconds += r.result.seconds;
        if (!table) PrintReport(r, !all);
        if (!solutionsDir.empty()) {
            if (r.result.fewest.found &&
                !WriteFile(solutionsDir + "/" + name + ".input",
                           SolutionScript(r.board, r.result.fewest, "the fewest slides to a win"))) {
                std::fprintf(stderr, "error: cannot write into %s\n", solutionsDir.c_str());
                return 2;
            }
            if (r.board.BonusCount() > 0 && r.result.allBonus.found &&
                !WriteFile(solutionsDir + "/" + name + ".bonus.input",
                           SolutionScript(r.board, r.result.allBonus,
                                          "the fewest slides to a win with every bonus"))) {
                std::fprintf(stderr, "error: cannot write into %s\n", solutionsDir.c_str());
                return 2;
            }
        }
        // The move may empty r, so this must stay the last use of it in the loop.
        reports.push_back(std::move(r));
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (table) {
        std::printf("%s", LevelTable(reports).c_str());
    } else if (all) {
        std::printf("%zu levels, %s; %lld arrangements explored, search %.3f s (%.0f per second), "
                    "%.3f s in all with loading the scenes\n",
                    levels.size(), allSolvable ? "every one solvable" : "SOME NOT SOLVABLE",
                    static_cast<long long>(explored), searchSeconds,
                    searchSeconds > 0 ? explored / searchSeconds : 0.0, total);
    }
    return allSolvable ? 0 : 1;
}
