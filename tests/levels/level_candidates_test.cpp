// The candidate generator: the boards it builds from maps must be the boards the game reads from
// levelgen's scenes, and its measures of the fewest-slide solutions must hold for every one.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "level-candidates/candidate.h"
#include "level-candidates/level_map.h"
#include "level-candidates/levelgen_scene.h"
#include "level-candidates/state_graph.h"
#include "platform/world.h"
#include "solver/measures.h"
#include "solver/search.h"

using namespace ember;
using namespace ember::candidates;

namespace {

// Every feature the map format has: a hole, a flask, a plate and its gate, long pieces both ways,
// water, two-sided and dry pieces, a burn delay.
const char* kFixture = R"(name: Fixture
colors: 0.4 0.3 0.2 / 0.2 0.1 0.1 / 0.2 0.1 0.1
tiles:
  ....
  .*1.
  .. .
  ....
pieces:
  b.gG
  a..d
  a. e
  awSA
legend:
  A stool fixed NS
  a bench slide NSEW
  b chair slide ES wait=2
  d basket slide NSEW dry
  e stool slide NW
  g small_table gate - dry plate=1 dir=W dist=1
  w water slide -
)";

LevelMap Parse(const std::string& text) {
    LevelMap m;
    std::string error;
    EXPECT_TRUE(ParseMap(text, m, error)) << error;
    return m;
}

solve::Board Build(const LevelMap& m) {
    solve::Board b;
    std::string error;
    EXPECT_TRUE(BuildBoard(m, b, error)) << error;
    return b;
}

// The map compiled by levelgen and read off the live scene, as the game and emberpath-solve see it.
solve::Board ReadThroughLevelgen(const std::string& mapText) {
    World world{EMBERPATH_CONTENT_DIR};
    solve::Board b;
    std::string error;
    EXPECT_TRUE(candidates::ReadThroughLevelgen(mapText, world, false, b, error)) << error;
    return b;
}

int Slides(const solve::Solution& s) { return s.found ? static_cast<int>(s.slides.size()) : -1; }

// The map of the first room of a template that passes the filter.
std::string FirstCandidate(const std::string& templateName) {
    const BoardTemplate* t = FindTemplate(templateName);
    EXPECT_NE(t, nullptr);
    Limits limits;
    limits.budget = 60'000;
    for (uint64_t seed = 1; t && seed < 400; ++seed)
        if (auto c = TryRoom(*t, seed, limits)) return WriteMap(c->map);
    ADD_FAILURE() << templateName << ": no room passed";
    return kFixture;
}

TEST(LevelCandidates, BoardsAgreeWithTheSceneLevelgenWrites) {
    std::vector<std::string> maps = {kFixture, FirstCandidate("cellar_water"), FirstCandidate("one_way"),
                                     FirstCandidate("interlock")};
    solve::SearchLimits limits;
    for (const std::string& text : maps) {
        solve::Board mine = Build(Parse(text));
        solve::Board game = ReadThroughLevelgen(text);
        solve::SearchResult a = solve::Search(mine, limits), b = solve::Search(game, limits);
        SCOPED_TRACE(text);
        ASSERT_TRUE(a.fewest.found);
        EXPECT_EQ(Slides(a.fewest), Slides(b.fewest));
        EXPECT_EQ(Slides(a.allBonus), Slides(b.allBonus));
        EXPECT_EQ(ExploreFrom(mine, solve::StartArrangement(mine), 1'000'000).states.size(),
                  ExploreFrom(game, solve::StartArrangement(game), 1'000'000).states.size());
        // The generator's own walk gives the game's par.
        StateGraph g = ExploreFrom(mine, solve::StartArrangement(mine), 1'000'000);
        EXPECT_EQ(MeasureFrom(g, 0).par, Slides(b.fewest));
        EXPECT_EQ(MeasureFrom(g, 0).allFlasksPar, Slides(b.allBonus));
    }
}

TEST(LevelCandidates, FewestMeasuresHoldOverEveryFewestSolution) {
    solve::Board b = Build(Parse(kFixture));
    StateGraph g = ExploreFrom(b, solve::StartArrangement(b), 1'000'000);
    ASSERT_TRUE(g.complete);
    FewestMeasures m = MeasureFrom(g, 0);
    ASSERT_GT(m.par, 0);
    // Walk every fewest-slide solution one by one.
    double orders = 0;
    int fewestRetakes = 1 << 20, fewestPieces = 1 << 20;
    std::vector<int> moved;
    std::function<void(int32_t)> walk = [&](int32_t u) {
        if (g.distWin[u] == 0) {
            ++orders;
            int retakes = 0;
            std::set<int> seen;
            for (size_t i = 0; i < moved.size(); ++i) {
                if (i > 0 && moved[i] != moved[i - 1] && seen.count(moved[i])) ++retakes;
                seen.insert(moved[i]);
            }
            fewestRetakes = std::min(fewestRetakes, retakes);
            fewestPieces = std::min(fewestPieces, static_cast<int>(seen.size()));
            return;
        }
        for (int32_t e = g.edgeStart[u]; e < g.edgeStart[u + 1]; ++e) {
            if (g.distWin[g.edgeTo[e]] != g.distWin[u] - 1) continue;
            moved.push_back(g.edgeObject[e]);
            walk(g.edgeTo[e]);
            moved.pop_back();
        }
    };
    walk(0);
    EXPECT_EQ(m.orders, orders);
    EXPECT_EQ(m.retakes, fewestRetakes);
    EXPECT_EQ(m.piecesNeeded, fewestPieces);
    EXPECT_GT(m.retakes, 0) << "the fixture should take a piece up again";
    // The solver's level measures count the same.
    solve::SearchLimits limits;
    solve::Measures solver = solve::Measure(b, limits);
    EXPECT_EQ(solver.par, m.par);
    EXPECT_EQ(solver.retakes, m.retakes);
    EXPECT_EQ(solver.orders, m.orders);
}

TEST(LevelCandidates, SameSeedSameRoomAndMirrorsAreCopies) {
    EXPECT_EQ(FirstCandidate("interlock"), FirstCandidate("interlock"));
    LevelMap m = Parse(kFixture), mirrored = m;
    for (auto& row : mirrored.tiles) std::reverse(row.begin(), row.end());
    for (auto& row : mirrored.pieces) std::reverse(row.begin(), row.end());
    EXPECT_EQ(Similarity(m, mirrored), 1.0);
    LevelMap other = m;
    other.pieces = {"G..S", "....", "....", "...."};
    EXPECT_LT(Similarity(m, other), 0.7);
}

}  // namespace
