// A flip-book: the node's texture is a sheet of equal frames in columns and rows, shown one after
// another at a fixed rate by moving the texture's offset and scale. Can drive a particle trail.
#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace ember {

struct Material;

class AnimatedSpriteSheetTexture : public Behaviour {
public:
    // A sheet is at most this many cells a side: the texture could not hold more.
    static constexpr int kMaxSheetSide = 256;
    int32_t myColumns = 2;
    int32_t myRows = 2;
    float myFPS = 10;  // frames per second of game time
    bool myIsTrail = false;
    std::string myTexture;
    int32_t myIndex = 0;
    Material* myMaterial = nullptr;

    void FirstFrame() override;
    // A switched-off effect (a put-out fire) keeps no routine waiting; it flips on again when
    // switched back on.
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Kind<AnimatedSpriteSheetTexture>& k);

private:
    Routine UpdateTiling();
};

}  // namespace ember
