// A template copy whose references are overridden: only the override's references count, and
// none of the copy's own deferred ones may point into storage the override replaced (this used
// to write into freed memory when a list of bindings grew).
#include <gtest/gtest.h>

#include "platform/content.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace ember;

namespace {

// Activates a scene with two copies of one panel template, each overriding the button's single
// binding, one with three entries and one with none. The live buttons are then read to see which
// nodes their targets resolved to. Parse reports bad text with EXPECT because gtest's ASSERT
// cannot be used in a function that returns a value.
NodeDesc Parse(const std::string& text) {
    NodeDesc d;
    std::string error;
    EXPECT_TRUE(ParseTemplateText(text, "templates/test/panel.template", d, error)) << error;
    return d;
}

}  // namespace

TEST(TemplateOverride, OverriddenBindingListKeepsOnlyTheOverridesTargets) {
    World world("/nonexistent");
    world.Log().SetQuiet(true);
    // The template names its target as Light, while the overrides below write paths that start at
    // the scene's root node, such as Panel/Other.
    world.Content().AddTemplate("test/panel", Parse(R"({"name": "Panel", "children": [
        {"name": "Button", "components": [{"kind": "UIRect"},
            {"kind": "UIButton", "onClick": [{"target": "Light", "operation": "Play"}]}]},
        {"name": "Light", "components": [{"kind": "Animator"}]},
        {"name": "Other", "components": [{"kind": "Animator"}]}]})"));
    SceneDesc scene;
    std::string error;
    ASSERT_TRUE(ParseSceneText(R"({"nodes": [{"name": "Panel", "template": "test/panel", "children": [
        {"name": "Button", "components": [{"kind": "UIButton", "onClick": [
            {"target": "Panel/Other", "operation": "Play"},
            {"target": "Panel/Light", "operation": "Play"},
            {"target": "Panel/Other", "operation": "Play"}]}]}]},
        {"name": "Empty", "template": "test/panel", "children": [
            {"name": "Button", "components": [{"kind": "UIButton", "onClick": []}]}]}]})",
                               "scenes/Test.scene", scene, error))
        << error;
    ASSERT_TRUE(world.ActivateScene("Test", scene, error)) << error;
    Node* panel = world.Roots()[0].get();
    auto* button = panel->FindChild("Button")->GetBehaviour<UIButton>();
    ASSERT_EQ(button->onClick.size(), 3u);
    EXPECT_EQ(button->onClick[0].target.Get(), panel->FindChild("Other"));
    EXPECT_EQ(button->onClick[1].target.Get(), panel->FindChild("Light"));
    // Other is listed twice, and both entries must survive in their own places.
    EXPECT_EQ(button->onClick[2].target.Get(), panel->FindChild("Other"));
    // An empty list is an override too: the template's single binding must not come back.
    auto* emptied = world.Roots()[1]->FindChild("Button")->GetBehaviour<UIButton>();
    EXPECT_TRUE(emptied->onClick.empty());
    EXPECT_TRUE(world.Log().Lines().empty());
}
