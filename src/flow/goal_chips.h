// The three goals of the level just won, each a chip lit once met: won, within par, every flask.
// A level without a par or without flasks leaves that chip out.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Node;
struct LevelGoals;

class GoalChips : public Behaviour {
public:
    // Each a node with an image and, on itself or a child, a text label.
    Ref<Node> myWonChip;
    Ref<Node> myParChip;
    Ref<Node> myFlaskChip;

    void Show(const LevelGoals& aGoals);
    void FirstFrame() override;
    static void Describe(Kind<GoalChips>& k);
};

}  // namespace ember
