// Every level against what its map says it is about (chapter, idea, needs, retakes): each piece or
// gate it needs, held still, leaves it unwinnable or dearer by kNeededSlides; it takes pieces up
// again as often as it says; and its winning chain is one the runner sees whole.
#include <gtest/gtest.h>

#include "platform/world.h"
#include "solver/level_set.h"
#include "solver/measures.h"

using namespace ember;
using namespace ember::solve;

namespace {

const std::string kContent = EMBERPATH_SOURCE_DIR "/content";
const std::string kMaps = EMBERPATH_SOURCE_DIR "/tools/levelgen/maps";

std::vector<std::string> Levels() {
    World world(kContent);
    return LevelNames(world);
}

struct LevelIdea : ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(LevelIdea, MeasuresBearOutWhatTheLevelSays) {
    const std::string level = GetParam();
    World world(kContent);
    LevelMeasures l;
    std::string error;
    ASSERT_TRUE(MeasureLevel(world, level, kMaps, l, error)) << error;
    ASSERT_TRUE(l.about.found) << level << ": neither a map nor an .about in " << kMaps;
    EXPECT_FALSE(l.about.chapter.empty()) << level << ": chapter:";
    EXPECT_FALSE(l.about.idea.empty()) << level << ": idea:";
    const Measures& m = l.measures;
    ASSERT_GE(m.par, 0) << level << " cannot be won";

    for (const auto& [letter, par] : l.needsHeld)
        EXPECT_TRUE(Needed(m, par)) << level << ": needs " << letter << ", but held still it wins in "
                                    << par << " against par " << m.par;
    if (l.about.retakes > 0) {
        EXPECT_GE(m.retakes, l.about.retakes)
            << level << ": every fewest-slide solution should take up " << l.about.retakes
            << " pieces again (-1: too many ways to tell)";
    }

    // The map's par without a piece agrees with a search of the board with that piece fixed.
    if (m.complete)
        for (const HeldStill& h : m.heldStill)
            if (!h.gate) {
                EXPECT_EQ(h.par, ParHeldStill(l.board, {h.object})) << level << " " << h.object;
            }

    // Solvable means a chain within kMaxShadowStepsBeforePlan: the model loses longer ones.
    SearchResult r = Search(l.board);
    ASSERT_TRUE(r.fewest.found);
    EXPECT_EQ(static_cast<int>(r.fewest.slides.size()), m.par);
    EXPECT_FALSE(r.fewest.verdict.chainTooLong);
    EXPECT_LE(r.fewest.verdict.shadowSteps, kMaxShadowStepsBeforePlan);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelIdea, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
