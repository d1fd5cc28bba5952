#include "flow/level_select.h"

#include "flow/level_selection_button.h"
#include "flow/progress_keys.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

std::string LevelSelect::SceneNameOfPath(const std::string& aPath) {
    std::string name = aPath.size() > 6 ? aPath.substr(0, aPath.size() - 6) : std::string();
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void LevelSelect::FirstFrame() {
    World& world = GetWorld();
    for (int i = 0; i < world.SceneCount(); ++i) {
        // The scene list holds bare names; its path form is the scene file below content/.
        std::string name = SceneNameOfPath("scenes/" + world.SceneList()[i] + ".scene");
        if (name == progress_keys::kMainMenuScene || name == progress_keys::kTutorialScene ||
            name == progress_keys::kRoomsScene)
            continue;
        Node* button = world.Instantiate(myMenuButtonPrefab, myContent.Get());
        if (!button) continue;
        if (auto* b = button->GetBehaviour<LevelSelectionButton>()) b->Init(name);
    }
}

void LevelSelect::Describe(Kind<LevelSelect>& k) {
    k.Field("myMenuButtonPrefab", &LevelSelect::myMenuButtonPrefab);
    k.Field("myContent", &LevelSelect::myContent);
}
EMBER_REGISTER_KIND(LevelSelect);

}  // namespace ember
