/*
 * Runs the character from the start object along myPath. Frame waits for the start object's
 * myIsStarted, and FollowPath does nothing until RunEndCheck has filled the path, which is tried
 * once per run after a short delay. From then on myPathIndex names the point headed for;
 * ChooseAnimation and yPositionToMoveTowards both read it, so it must not move on until they are
 * done. StopPlayerSimulation clears the path, index, timer and flags, which a further run needs.
 */
#include "character/character_move_script.h"

#include <algorithm>
#include <cstring>

#include "character/animation_controller_script.h"
#include "character/character_partners.h"
#include "platform/animator.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

void CharacterMoveScript::Describe(Kind<CharacterMoveScript>& k) {
    k.Field("myPath", &CharacterMoveScript::myPath);
    k.Field("mySpeed", &CharacterMoveScript::mySpeed);
    k.Field("mySmoke", &CharacterMoveScript::mySmoke);
    k.Field("myFire", &CharacterMoveScript::myFire);
    k.Field("myMesh", &CharacterMoveScript::myMesh);
    k.Field("myBurnableObjects", &CharacterMoveScript::myBurnableObjects);
    k.Field("myWaterBarrels", &CharacterMoveScript::myWaterBarrels);
    k.Operation("StopPlayerSimulation", &CharacterMoveScript::StopPlayerSimulation);
}
EMBER_REGISTER_KIND(CharacterMoveScript);

namespace {

// How high the runner stands above the start object and the goal.
constexpr float kStandOffset = 0.35f;
// Closer than this to a path point counts as there.
constexpr float kArriveDistance = 0.08f;

void SetActiveIfSet(const Ref<Node>& n, bool active) {
    if (Node* p = n.Get()) p->SetActive(active);
}

}  // namespace

Node* CharacterMoveScript::StartNode() const {
    StartObject_Script* s = myStartObject.Get();
    return s ? &s->GetNode() : nullptr;
}

Node* CharacterMoveScript::GoalNode() const {
    GoalObject* g = myGoalObject.Get();
    return g ? &g->GetNode() : nullptr;
}

void CharacterMoveScript::FirstFrame() {
    SetActiveIfSet(mySmoke, false);
    World& w = GetWorld();
    myStartObject = w.FindBehaviour<StartObject_Script>();
    myGoalObject = w.FindBehaviour<GoalObject>();
    myAnimationScript = GetNode().GetBehaviour<AnimationControllerScript>();
    if (Node* start = StartNode())
        GetNode().SetPosition(start->Position() + Vec3{0, kStandOffset, 0});
    mystartRotation = GetNode().Rotation();
    auto burnables = w.FindBehaviours<Burnable_Script>();
    for (Burnable_Script* b : burnables)
        if (b->myIsBurnable && !b->myIsWaterBarrel) myBurnableObjects.emplace_back(&b->GetNode());
    for (Burnable_Script* b : burnables)
        if (b->myIsWaterBarrel) myWaterBarrels.emplace_back(&b->GetNode());
}

void CharacterMoveScript::Frame() {
    Node& me = GetNode();
    // Keeps only the heading, since LookAt tilts the runner when the next point is higher or
    // lower.
    me.SetRotation(Quat::Euler({0, me.Rotation().EulerAngles().y, 0}));

    StartObject_Script* start = myStartObject.Get();
    if (!start || !start->myIsStarted) return;

    // The fire is lit only together with the mesh, so later frames do not relight it once the
    // dying ending has put it out.
    if (Node* mesh = myMesh.Get(); mesh && !mesh->ActiveSelf()) {
        mesh->SetActive(true);
        SetActiveIfSet(myFire, true);
    }

    FollowPath();

    if (!myDoneExpensiveEndCheckState) {
        myTimer += GetTime().deltaTime;
        // With frames of 0.1 s the check runs on the fourth, at about 0.4 s; since FollowPath came
        // first, the runner sets off on the fifth.
        if (myTimer > 0.35f) {
            RunEndCheck();
            myDoneExpensiveEndCheckState = true;
        }
    }
}

void CharacterMoveScript::FollowPath() {
    const int n = static_cast<int>(myPath.size());
    if (n < 2 || myPath[0].Get() != StartNode()) return;
    // A point destroyed under the runner (a scene change in progress) stops the run where it is.
    for (const Ref<Node>& p : myPath)
        if (!p) return;

    Node& me = GetNode();
    const float step = mySpeed * GetTime().deltaTime;

    if (myPathIndex == 0) {
        // Index 0 lasts one frame. The runner was placed 0.35 above the start object, so it is
        // 0.65 below the height compared here, more than 0.08, and takes one step forward.
        if (Distance(me.Position(), myPath[0]->Position() + Vec3{0, 1, 0}) > kArriveDistance)
            me.Translate(me.Forward() * step);
        myPathIndex = 1;
    }

    const int i = myPathIndex;
    Vec3 point = myPath[i]->Position();
    Vec3 target{point.x, yPositionToMoveTowards(0), point.z};
    me.SetPosition(MoveTowards(me.Position(), target, step));

    ChooseAnimation(i, n);

    // The last point is never left, so the index stays in range and the ending's animation is set
    // again each frame.
    if (i < n - 1) {
        Vec3 here{point.x, yPositionToMoveTowards(0), point.z};
        if (Distance(me.Position(), here) < kArriveDistance) {
            Vec3 next = myPath[i + 1]->Position();
            // The offset 1 counts from myPathIndex, so the index moves on only after this;
            // otherwise the height would be read one point too far, possibly past the end.
            me.LookAt({next.x, yPositionToMoveTowards(1), next.z});
            myPathIndex = i + 1;
        }
    }
}

void CharacterMoveScript::ChooseAnimation(int i, int n) {
    AnimationControllerScript* anim = myAnimationScript.Get();
    auto call = [&](void (AnimationControllerScript::*op)()) {
        if (anim) (anim->*op)();
    };
    // Nodes without a parent count as siblings.
    auto sameParent = [&](int a, int b) { return myPath[a]->Parent() == myPath[b]->Parent(); };

    // Comes before the last-point test because the goal is the last point of a winning path, which
    // would otherwise pick dying.
    if (CheckIfTileImOnTouchesGoal()) {
        call(&AnimationControllerScript::SetPlayerAnimationToWinning);
    } else if (i == n - 1) {
        call(&AnimationControllerScript::SetPlayerAnimationToDying);
        SetActiveIfSet(mySmoke, true);
        SetActiveIfSet(myFire, false);
        if (std::find(myWaterBarrels.begin(), myWaterBarrels.end(), myPath[i]) !=
            myWaterBarrels.end())
            call(&AnimationControllerScript::SetPlayerAnimationToCannonBalling);
    } else if (i == 1) {
        call(&AnimationControllerScript::SetPlayerAnimationToStarting);
    } else if (i + 2 <= n - 1 && sameParent(i, i + 2) &&
               myPath[i]->Position().x != myPath[i + 2]->Position().x &&
               myPath[i]->Position().z != myPath[i + 2]->Position().z) {
        // The path turns a corner within one parent: in x and z, (0,0), (1,0), (1,1) differs in
        // both from first to third and slides, while (0,0), (1,0), (2,0) shares z and does not.
        call(&AnimationControllerScript::SetPlayerAnimationToSliding);
    } else if (sameParent(i, i + 1)) {
        call(&AnimationControllerScript::SetPlayerAnimationToRunning);
    } else {
        call(&AnimationControllerScript::SetPlayerAnimationToJumping);
        // A jump takes on the new height at once, while x and z keep moving step by step.
        Node& me = GetNode();
        Vec3 p = me.Position();
        me.SetPosition({p.x, yPositionToMoveTowards(0), p.z});
    }
}

namespace {

// The mesh name must match exactly, and the offset is added to 1.5 times the top: a stool with its
// top at 0.9 gives 1.35 - 0.35 = 1.0.
struct HeightRow {
    const char* meshName;
    float offset;
};
// Where the runner stands on each piece of furniture, from 1.5 x the top of its bounds.
const HeightRow kHeightRows[] = {
    {"Shield2 Instance", -0.97f},          {"SM_Stool_1x1 Instance", -0.35f},
    {"SM_Basket_1x1 Instance", -0.15f},    {"table Instance", 0.0f},
    {"SM_barrel_1x2 Instance", 0.0f},      {"SM_Chair_1x1 Instance", -0.84f},
    {"SM_bench_1x3 Instance", 0.03f},      {"SM_Table_1x1 Instance", -0.06f},
    {"SM_Table_1x3 Instance", -0.25f},     {"corner_couch18 Instance", -0.42f},
    {"SM_propShelf_1x3 Instance", -0.53f}, {"SM_Table_1x8 Instance", -0.13f},
    {"SM_taxidermy_1x2 Instance", -0.53f}, {"thick_wooden_table Instance", -0.15f},
};

float TopOf(const MeshRenderer& r) { return r.WorldBounds().max.y; }

}  // namespace

// The argument counts from myPathIndex: 0 is the point headed for, 1 the one after it.
float CharacterMoveScript::yPositionToMoveTowards(int pathindexofest) {
    Node* current = myPath[myPathIndex].Get();
    Node* point = myPath[myPathIndex + pathindexofest].Get();
    // Tests the point headed for, even when asked about the next one. A match implies that a goal
    // exists, as FollowPath has already returned on a dead point.
    if (current == GoalNode()) return GoalNode()->Position().y + kStandOffset;

    const float tileValue = current->GetBehaviour<Tile>() ? 1.0f : 0.0f;
    // A point without a parent is looked up on itself.
    const Node* holder = point->Parent() ? point->Parent() : point;

    const MeshRenderer* mesh = holder->GetBehaviourInChildren<MeshRenderer>();
    if (!mesh) {
        // Nothing to stand on: the runner keeps its feet on the floor under the point (a tile's
        // top is half a unit above its node, a part's floor half a unit below it).
        return point->Position().y + (point->GetBehaviour<Tile>() ? 1.0f : 0.0f);
    }
    const std::string name = mesh->MeshName();
    const float base = 1.5f * TopOf(*mesh);
    for (const HeightRow& row : kHeightRows)
        if (name == row.meshName) return base + row.offset;

    // Reached by meshes not in the table. The one named here gets 1.18 for a top at 1.0; other
    // animated ones get a fixed height of 1 or 0, whatever their own top.
    if (const Animator* a = holder->GetBehaviourInChildren<Animator>()) {
        const MeshRenderer* animated = a->GetNode().GetBehaviourInChildren<MeshRenderer>();
        if (animated && animated->MeshName() == "polySurface4 Instance")
            return 1.5f * TopOf(*animated) + 0.33f - 0.65f;
        return tileValue;
    }
    return base - 0.65f;
}

// Leaves myIsStarted alone: while the start object still has it set, Frame times and plans another
// run.
void CharacterMoveScript::StopPlayerSimulation() {
    if (AnimationControllerScript* anim = myAnimationScript.Get()) anim->SetPlayerAnimationToIdle();
    SetActiveIfSet(myFire, true);
    SetActiveIfSet(mySmoke, false);
    // RunEndCheck builds nothing on a path that is not empty, so the next run depends on this.
    myPath = {};
    myDoneExpensiveEndCheckState = false;
    myPlayerDoesnotWinState = false;
    myPathIndex = 0;
    myTimer = 0;
    if (Node* start = StartNode())
        GetNode().SetPosition(start->Position() + Vec3{0, kStandOffset, 0});
    GetNode().SetRotation(mystartRotation);
}

}  // namespace ember
