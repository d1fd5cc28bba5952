// What the level selection tells about a level before it was ever opened, read from its scene:
// the number of bonus tiles, and the level's own name ("Level02_FirstSlide" is "First Slide").
#pragma once

#include <string>

namespace ember {

class ContentLibrary;

struct LevelFacts {
    int bonusTiles = -1;  // -1: the scene cannot be read
    int par = 0;          // 0: none written into the scene
};
// Both facts from one reading of the scene.
LevelFacts ReadLevelFacts(ContentLibrary& aContent, const std::string& aSceneName);

// The bonus tiles of the scene (its entries and the templates they copy); -1 when the scene
// cannot be read.
int CountBonusTiles(ContentLibrary& aContent, const std::string& aSceneName);

// The scene name after its first underscore, split into words at capitals ("4x4Easy" reads
// "4x4 Easy"); empty without an underscore.
std::string LevelTitle(const std::string& aSceneName);

}  // namespace ember
