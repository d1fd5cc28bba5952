// State dump keys of the runner and the camera.
#include "character/animation_controller_script.h"
#include "character/character_move_script.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {
namespace {

// Writes a vector as a list in the fixed order x, y, z.
Value AsValue(Vec3 v) {
    Value::List l;
    l.reserve(3);
    l.emplace_back(v.x);
    l.emplace_back(v.y);
    l.emplace_back(v.z);
    return Value(std::move(l));
}

// Yields an empty value when the world has no runner, so a dump can be taken in such scenes too.
Value CharacterSection(World& w) {
    CharacterMoveScript* runner = w.FindBehaviour<CharacterMoveScript>();
    if (!runner) return Value();
    Value::List path;
    // A path point whose node is gone still gets an empty entry. Dropping it would shift the later
    // points, and pathIndex would no longer point at the right one.
    for (const Ref<Node>& p : runner->myPath) path.push_back(p ? Value(p->PathName()) : Value());

    Value::Record animation;
    AnimationControllerScript* anim = runner->myAnimationScript.Get();
    // The runner's own reference may be unset, so the script on its node is tried next.
    if (!anim) anim = runner->GetNode().GetBehaviour<AnimationControllerScript>();
    Animator* animator = anim ? anim->myAnimator.Get() : nullptr;
    // A temporary instance attached to no node, used only for its constant parameter names. They
    // are therefore available without a live script, and the seven keys are written as false when
    // there is no animator.
    AnimationControllerScript names;
    for (const std::string* name :
         {&names.myRunningState, &names.myJumpingState, &names.mySlidingState, &names.myDyingState,
          &names.myWinningState, &names.myStartingState, &names.myCannonBallingState})
        animation.emplace_back(*name, Value(animator ? animator->GetBool(*name) : false));
    // Unlike the seven booleans, this key is absent when there is no animator.
    if (animator) animation.emplace_back("state", Value(animator->CurrentStateName()));

    Value::Record out;
    out.emplace_back("position", AsValue(runner->GetNode().Position()));
    out.emplace_back("path", Value(std::move(path)));
    out.emplace_back("pathIndex", runner->myPathIndex);
    out.emplace_back("doesNotWin", runner->myPlayerDoesnotWinState);
    out.emplace_back("animation", Value(std::move(animation)));
    return Value(std::move(out));
}

// Reads the main camera only, and yields an empty value without one.
Value CameraSection(World& w) {
    Camera* cam = w.MainCamera();
    if (!cam) return Value();
    Quat q = cam->GetNode().Rotation();
    // Quaternion order is x, y, z, w; the same rotation is also written as Euler angles below.
    Value::List rotation{Value(q.x), Value(q.y), Value(q.z), Value(q.w)};
    Vec2 size = w.ScreenSize();
    Value::List viewSize{Value(size.x), Value(size.y)};
    Value::Record out;
    out.emplace_back("position", AsValue(cam->GetNode().Position()));
    out.emplace_back("rotation", Value(std::move(rotation)));
    out.emplace_back("eulerAngles", AsValue(q.EulerAngles()));
    out.emplace_back("viewPosition", AsValue(cam->ViewPosition()));
    out.emplace_back("lensShift", Value(Value::List{Value(cam->lensShift.x), Value(cam->lensShift.y)}));
    out.emplace_back("lensZoom", cam->lensZoom);
    out.emplace_back("fieldOfView", cam->fieldOfView);
    out.emplace_back("viewSize", Value(std::move(viewSize)));
    return Value(std::move(out));
}

// Constructing these namespace-scope objects registers the sections, so nothing in this file calls
// the functions directly.
DumpSectionRegistrar character("character", CharacterSection);
DumpSectionRegistrar camera("camera", CameraSection);

}  // namespace
}  // namespace ember
