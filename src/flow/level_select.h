// The level-selection page: one button per level of the scene list, in its order.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"

namespace ember {

class Node;

class LevelSelect : public Behaviour {
public:
    Template myMenuButtonPrefab;  // one level button
    Ref<Node> myContent;          // where the buttons go

    // "scenes/Level01_4x4Easy.scene" -> "Level01_4x4Easy": drops the extension and the folders.
    static std::string SceneNameOfPath(const std::string& aPath);

    void FirstFrame() override;
    static void Describe(Kind<LevelSelect>& k);
};

}  // namespace ember
