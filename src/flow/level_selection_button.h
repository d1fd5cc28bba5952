// One level's button on the level-selection page: its display name, the coal picture once won,
// one bonus icon per bonus tile with the bonuses won so far marked taken, and a click that loads
// the level behind a loading screen.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"
#include "platform/ui.h"

namespace ember {

class Node;

class LevelSelectionButton : public Behaviour {
public:
    std::string mySceneName;
    Sprite myCoalSprite;
    Template myBonusIconPrefab;
    Ref<Node> myBonusIconPanel;
    Ref<UIImage> myButtonImage;
    std::vector<Ref<Node>> myBonusIcons;
    Ref<UIText> myText;
    // Set in the template: the label for the level's own name, and what a won level shows.
    Ref<UIText> myTitleText;
    Ref<UIText> myBestText;  // "best 5 Â· par 3"
    Ref<Node> myWonMark;
    Rgba myWonColor{0.96f, 0.45f, 0.13f, 1};
    Ref<Node> myParMark;  // shown once the level has been won within par

    void Init(std::string aSceneName);
    void OnClick();

    void Wake() override;
    static void Describe(Kind<LevelSelectionButton>& k);
};

}  // namespace ember
