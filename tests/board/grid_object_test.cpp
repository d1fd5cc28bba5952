#include "board_fixture.h"

using namespace ember;
using namespace ember::testing;

namespace {

using GridObjects = BoardWorld;

TEST_F(GridObjects, PartsTakeTheirTilesOnLoadAndHandThemOverAtOnce) {
    Load(SceneText({BoardNode(4, 4), ObjectNode("Stool", 1, 1)}));
    EXPECT_EQ(Holder(1, 1), "Stool");
    Step();
    ObjectOnGrid* stool = Object("Stool");
    ASSERT_TRUE(stool->TryMove(NeighborDirection::East, true));
    stool->SetInPlace();
    EXPECT_EQ(Holder(1, 1), "");
    EXPECT_EQ(Holder(2, 1), "Stool");
    EXPECT_TRUE(stool->myIsAnimating);
}

}  // namespace
