// level-candidates: generates candidate level maps for the designers. Each template lays out
// random rooms around one mechanic; for each room the generator maps every arrangement, picks the
// start that scores best (long par from interlock, pieces taken up again, one idea rather than a
// walk), and keeps it only when it is winnable within the search budget, its mechanic is needed
// and it is no near-copy of a shipped level or of a better candidate. Same seed, same maps.
//
//   level-candidates --template cellar_water --tries 3000 --keep 10 --out DIR
//   level-candidates --out DIR                   every template
//   level-candidates --list                      the templates
//   level-candidates --measure MAP...            the measures of maps written by hand
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "board_templates.h"
#include "candidate.h"
#include "level_map.h"
#include "levelgen_scene.h"
#include "platform/world.h"
#include "solver/search.h"

using namespace ember::candidates;
namespace fs = std::filesystem;

namespace {

// A room's seed depends only on the run's seed, the template's index and the attempt number, never
// on which thread judges it or when, so one room can be made again on its own. Attempts next to
// each other differ by just 1 going in; the draw from Rng spreads them.
uint64_t TrySeed(uint64_t seed, size_t templateIndex, int attempt) {
    Rng r(seed * 0x100000001B3ull + templateIndex * 0x9E3779B1ull + static_cast<uint64_t>(attempt));
    return r.Next();
}

// Loads the .map files lying directly in each folder. A folder that cannot be opened gives an
// empty iteration through ec and so adds nothing; a map that does not parse is named on stderr and
// left out of the comparison, without stopping the run.
std::vector<LevelMap> ReadMaps(const std::vector<std::string>& dirs) {
    std::vector<LevelMap> out;
    for (const auto& dir : dirs) {
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(dir, ec)) {
            if (f.path().extension() != ".map") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            LevelMap m;
            std::string error;
            if (ParseMap(text.str(), m, error)) out.push_back(m);
            else std::fprintf(stderr, "%s: %s (not compared)\n", f.path().c_str(), error.c_str());
        }
    }
    return out;
}

// Written word for word to README.md in the --out folder. It explains scores, limits and header
// fields that the code computes, so a change to those needs a change here.
const char* kReadme = R"(# Level candidates

Made by `build/release/level-candidates` (tools/level-candidates/README.md has the commands and
how rooms are judged; `--measure MAP` measures a map of your own the same way). One folder per
template (`<template>_par2-6`, `_par9-14`: the same template held to that par, for a chapter's
openers and middles; `--par LO-HI`); in each, the best rooms of a
run, best first (`<template>_01_...` is the best). Copy one into tools/levelgen/maps/, rename it
(file name and `name:`) to its LevelNN_Name, write its `#` comment about the room, and polish it;
the solver has the last word (`emberpath-solve`, `--measures`).

Each map's comment header holds its measures, taken on the map as written:
- score: how interesting the generator found the start (higher is better): par, plus 3 for each
  piece taken up again and 1.5 for each piece needed, less for many different fewest-slide orders,
  for long runs of one piece (a walk) and for a large board.
- par: the fewest slides to a win (every piece the player can slide counts, seen or hidden).
- every-flask par: the fewest slides to a win that collects every flask (`-`: no flasks; flasks
  are kept only when they cost at least 4 slides more than par).
- explored: arrangements the game's search judged from the start to find both figures, its time,
  and how many arrangements the start can reach at all.
- pieces taken up again: the fewest times, over all fewest-slide solutions, that a piece moves
  again after another piece has moved (0: some fewest solution moves each piece in one run).
- pieces needed: the fewest different pieces a fewest-slide solution moves, of the pieces that
  slide.
- runs: the runs of one piece in the fewest-slide solution with the fewest retakes.
- fewest-slide orders: how many different orders of slides win in par (a few: one idea; millions:
  a walk).
- only pieces a tap through the camera reaches: the par emberpath-solve gives the scene today,
  when a piece hidden behind a taller one cannot be picked (`not solvable`: some piece the win
  needs is hidden). The par above counts every piece that slides, as the solver is about to.
- held still: the mechanic's pieces and gates, each made fixed in turn, and what the level then
  costs (a burn delay is set back to 1 s instead, and the every-flask par given).
  Only those that cost a win or at least 3 slides are listed under `needs:`.

Header fields: `chapter:` the chapter the template suits, `idea:` a first sentence (rewrite it),
`needs:` the letters the level cannot do without, `retakes:` pieces taken up again.
)";

// The par today's emberpath-solve gives: the scene levelgen writes, with its camera.
int TapPar(const Candidate& c, const Limits& limits) {
    ember::World world{EMBERPATH_CONTENT_DIR};
    ember::solve::Board board;
    std::string error;
    if (!ReadThroughLevelgen(CandidateText(c), world, true, board, error)) {
        std::fprintf(stderr, "%s: %s\n", c.map.name.c_str(), error.c_str());
        // -2 says the scene could not be made or read, which keeps it apart from the -1 below: a
        // readable board on which the search found no win within the budget.
        return -2;
    }
    ember::solve::SearchLimits l;
    l.maxArrangements = limits.budget;
    // Only the plain par is wanted here, so the search need not go on for a win with every flask.
    l.wantAllBonus = false;
    ember::solve::SearchResult r = ember::solve::Search(board, l);
    return r.fewest.found ? static_cast<int>(r.fewest.slides.size()) : -1;
}

// The measures of hand-made maps: every piece that slides, every gate and every burn delay is
// held still in turn.
int MeasureFiles(const std::vector<std::string>& files, const Limits& limits) {
    int status = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        LevelMap m;
        std::string error;
        Candidate c;
        std::vector<char> all;
        // Reading through rdbuf() leaves the stream's own state alone, so `in` still tells whether
        // the file opened; the message below relies on that to choose its wording.
        bool ok = in && ParseMap(text.str(), m, error);
        // A fixed piece is listed too when it has a written wait=, because its burn delay can be
        // tested even though it cannot slide.
        if (ok)
            for (const auto& e : m.legend)
                if (e.move != "fixed" || e.hasWait) all.push_back(e.letter);
        if (!ok || !MeasureMap(m, all, limits, c, error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), in ? error.c_str() : "cannot be read");
            // One bad file makes the exit status 1, but the files after it are still measured.
            status = 1;
            continue;
        }
        std::string measured = CandidateText(c);
        // Only the text before the first "name:" is printed, which is the comment header with the
        // measures; the map itself is already in the user's file.
        std::printf("%s:\n%s", file.c_str(), measured.substr(0, measured.find("name:")).c_str());
    }
    return status;
}

}  // namespace

// Runs one of three modes: --list comes first, then --measure, and otherwise rooms are generated
// for each template in turn. Generating judges rooms in parallel, then ranks, filters, names and
// writes them on this thread alone. Returns 2 for an unknown template or a malformed --par, and 1
// when a measured file failed.
int main(int argc, char** argv) {
    std::vector<std::string> names;
    uint64_t seed = 1;
    int tries = 2000, keep = 12, threads = 4;
    double similar = 0.7;
    std::string outDir;
    std::vector<std::string> shipped;
    bool list = false;
    Limits limits;
    CLI::App app{"Generates candidate level maps, each with its measures."};
    app.add_option("--template", names, "A template (repeat for more; default every template)");
    app.add_option("--seed", seed, "The run's seed: the same seed gives the same maps");
    app.add_option("--tries", tries, "Rooms tried per template");
    app.add_option("--keep", keep, "Candidates written per template");
    app.add_option("--out", outDir, "Write DIR/<template>/NN_<name>.map and DIR/README.md");
    app.add_option("--threads", threads, "Rooms judged at once");
    app.add_option("--budget", limits.budget, "Most arrangements the game's search may explore");
    std::string parRange;
    app.add_option("--par", parRange, "Par wanted, LO-HI (default: the template's own)");
    app.add_option("--similar", similar, "Rooms at least this alike (0..1) are near-copies");
    app.add_option("--shipped", shipped, "Folders of maps a candidate must not copy (default: levelgen's maps)");
    app.add_flag("--list", list, "List the templates");
    std::vector<std::string> measure;
    app.add_option("--measure", measure, "Measure these map files (every piece and gate held still in turn)");
    CLI11_PARSE(app, argc, argv);

    if (list) {
        for (const auto& t : Templates())
            std::printf("%-14s chapter %d, par %d-%d: %s\n", t.name.c_str(), t.chapter, t.minPar, t.maxPar,
                        t.idea.c_str());
        return 0;
    }
    if (!measure.empty()) return MeasureFiles(measure, limits);
    if (shipped.empty()) shipped.push_back(std::string(EMBERPATH_CONTENT_DIR) + "/../tools/levelgen/maps");
    // Read once and shared by all templates, so a candidate is compared with every map read here
    // and not just those of its own kind.
    std::vector<LevelMap> taken = ReadMaps(shipped);
    if (names.empty())
        for (const auto& t : Templates()) names.push_back(t.name);

    if (!outDir.empty()) {
        fs::create_directories(outDir);
        std::ofstream(fs::path(outDir) / "README.md") << kReadme;
    }
    for (const std::string& name : names) {
        const BoardTemplate* known = FindTemplate(name);
        if (!known) {
            std::fprintf(stderr, "unknown template '%s' (--list names them)\n", name.c_str());
            return 2;
        }
        // The subtraction needs FindTemplate to return a pointer into the Templates() array
        // itself. The index feeds TrySeed, so putting a new template before others changes the
        // rooms those others get from the same seed.
        size_t ti = static_cast<size_t>(known - Templates().data());
        // A copy, so that --par changes the range for this run and leaves the shared template as
        // it was.
        BoardTemplate wanted = *known;
        // Both numbers must be read: "3-6" sets minPar to 3 and maxPar to 6, while "3" reads just
        // one and ends the run.
        if (!parRange.empty() && std::sscanf(parRange.c_str(), "%d-%d", &wanted.minPar, &wanted.maxPar) != 2) {
            std::fprintf(stderr, "--par wants LO-HI, e.g. 3-6\n");
            return 2;
        }
        const BoardTemplate* t = &wanted;
        auto t0 = std::chrono::steady_clock::now();
        // One slot per attempt, sized before the threads start. Each worker writes only the slots
        // of the attempts it drew, so the two vectors need no lock and must not be resized while
        // the pool runs.
        std::vector<std::optional<Candidate>> found(static_cast<size_t>(tries));
        std::vector<std::string> why(static_cast<size_t>(tries));
        std::atomic<int> next{0};
        std::vector<std::thread> pool;
        // A --threads of 0 or less still gets one worker.
        for (int k = 0; k < std::max(threads, 1); ++k)
            pool.emplace_back([&] {
                // The atomic increment hands each attempt to exactly one worker, and a worker
                // stops at the first number that reaches `tries`. Fast rooms thus free a thread
                // for more work instead of leaving it idle.
                for (int i; (i = next++) < tries;) found[i] = TryRoom(*t, TrySeed(seed, ti, i), limits, &why[i]);
            });
        // The workers hold references to locals of this loop body, so they must all be joined
        // before the results are read or those locals go away.
        for (auto& th : pool) th.join();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        std::map<std::string, int> rejected;
        std::vector<Candidate> passed;
        // Results are gathered by attempt number and not by finishing time, which keeps the output
        // the same for any thread count.
        for (int i = 0; i < tries; ++i) {
            if (!found[i]) {
                ++rejected[why[i]];
                continue;
            }
            // For example, attempt 42 of cellar_water with seed 1 is named cellar_water_s1_42. The
            // template name must stay at the front, since the renaming below cuts it off by
            // length.
            found[i]->map.name = t->name + "_s" + std::to_string(seed) + "_" + std::to_string(i);
            found[i]->origin = "--template " + t->name + " --seed " + std::to_string(seed) +
                               (parRange.empty() ? "" : " --par " + parRange) + " (room " + std::to_string(i) + ")";
            passed.push_back(std::move(*found[i]));
        }
        // Stable, so rooms with equal scores stay in attempt order and the ranking repeats from
        // run to run.
        std::stable_sort(passed.begin(), passed.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        std::vector<Candidate> kept;
        // Goes from best to worst, so of two rooms that are alike the one with the higher score
        // stays. Near-copies are counted only until `keep` rooms are found; the rooms after that
        // are neither kept nor counted as rejected.
        for (auto& c : passed) {
            if (static_cast<int>(kept.size()) >= keep) break;
            bool copy = false;
            for (const auto& m : taken) copy = copy || Similarity(c.map, m) >= similar;
            for (const auto& k : kept) copy = copy || Similarity(c.map, k.map) >= similar;
            if (copy) {
                ++rejected["near-copy"];
                continue;
            }
            // Moving an element out does not shorten `passed`, so its size can still be printed
            // below.
            kept.push_back(std::move(c));
        }
        // Must come before the summary and the map text are written, as both follow from the
        // finished candidate. Each call needs a world and a Python run, hence the wait until the
        // list is short.
        for (auto& c : kept) c.tapPar = TapPar(c, limits);
        std::printf("%s: %d rooms in %.1f s, %zu passed, %zu kept; rejected:", t->name.c_str(), tries, seconds,
                    passed.size(), kept.size());
        for (const auto& [reason, n] : rejected) std::printf(" %s %d,", reason.c_str(), n);
        std::printf("\n");
        // The range is part of the folder name, so runs of one template with different --par
        // values do not replace each other's maps.
        std::string folder = t->name + (parRange.empty() ? "" : "_par" + parRange);
        fs::path dir = outDir.empty() ? fs::path() : fs::path(outDir) / folder;
        if (!outDir.empty()) {
            // Only this tool's own maps are replaced.
            std::error_code ec;
            // Maps from an earlier run are cleared first; a run that keeps fewer rooms would
            // otherwise leave old ranks beside the new ones. Files with other extensions stay.
            fs::create_directories(dir);
            for (const auto& f : fs::directory_iterator(dir, ec))
                if (f.path().extension() == ".map") fs::remove(f.path(), ec);
        }
        for (size_t k = 0; k < kept.size(); ++k) {
            Candidate& c = kept[k];
            // Ranked in the name, which levelgen wants to be the file's too.
            char rank[8];
            // The remainder holds the rank to two digits, so it fits the buffer. Rank 100 would
            // read _00, but names still differ by their room number.
            std::snprintf(rank, sizeof rank, "_%02d", static_cast<int>(k + 1) % 100);
            // With --par 2-6, cellar_water_s1_42 at rank 1 becomes cellar_water_par2-6_01_s1_42:
            // folder, rank, then the old name without its template part.
            c.map.name = folder + rank + c.map.name.substr(t->name.size());
            const auto& m = c.fewest;
            std::printf("  %-28s %dx%d score %5.1f par %2d flasks %2d tap %2d explored %7lld retakes %2d "
                        "needed %d/%d orders %.0f needs [%s]\n",
                        c.map.name.c_str(), c.map.Width(), c.map.Depth(), c.score, m.par, m.allFlasksPar,
                        c.tapPar, static_cast<long long>(c.explored), m.retakes, m.piecesNeeded, c.pieces, m.orders,
                        c.needs.c_str());
            // Without --out the printed lines are the whole result.
            if (outDir.empty()) continue;
            std::ofstream(dir / (c.map.name + ".map")) << CandidateText(c);
        }
    }
    return 0;
}
