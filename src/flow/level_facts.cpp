/*
 * Reads a level's facts from its parsed scene description, without bringing the level to life. One
 * pass over the roots adds up the bonus tiles and looks for the par; the title comes from the
 * scene name alone.
 */
#include "flow/level_facts.h"

#include <algorithm>
#include <cctype>

#include "platform/content.h"
#include "platform/node.h"
#include "platform/template.h"

namespace ember {

namespace {

// Null means the node does not mention the field, which is not the same as false: only null sends
// IsBonusTile on to the template.
const Value* TileField(const NodeDesc& aNode, const char* aField) {
    for (const ComponentDesc& c : aNode.components) {
        if (c.kind != "Tile") continue;
        for (const auto& [name, value] : c.fields)
            if (name == aField) return &value;
    }
    return nullptr;
}

// The node's own value overrides its template's, so a false here settles it. Each template
// followed adds one to the depth, so templates that name each other end at the limit.
bool IsBonusTile(ContentLibrary& aContent, const NodeDesc& aNode, int aDepth) {
    if (const Value* v = TileField(aNode, "myIsBonusTile")) return v->IsBool() && v->AsBool();
    if (aNode.templateName.empty() || aDepth >= kMaxTemplateNesting) return false;
    Template t;
    std::string error;
    if (!aContent.GetTemplate(aNode.templateName, t, error) || !t.Desc()) return false;
    return IsBonusTile(aContent, *t.Desc(), aDepth + 1);
}

int CountIn(ContentLibrary& aContent, const NodeDesc& aNode) {
    int n = IsBonusTile(aContent, aNode, 0) ? 1 : 0;
    for (const NodeDesc& child : aNode.children) n += CountIn(aContent, child);
    return n;
}

// A number on the node itself is final, even 0; otherwise the first child with a par above 0
// decides.
int ParIn(const NodeDesc& aNode) {
    for (const ComponentDesc& c : aNode.components) {
        if (c.kind != "LevelPar") continue;
        for (const auto& [name, value] : c.fields)
            if (name == "myPar" && value.IsNumber()) return static_cast<int>(value.AsNumber());
    }
    for (const NodeDesc& child : aNode.children)
        if (int par = ParIn(child); par > 0) return par;
    return 0;
}

}  // namespace

LevelFacts ReadLevelFacts(ContentLibrary& aContent, const std::string& aSceneName) {
    LevelFacts facts;
    SceneDesc scene;
    std::string error;
    if (!aContent.ParseScene(aSceneName, scene, error)) return facts;
    // From here on 0 is a real count.
    facts.bonusTiles = 0;
    for (const NodeDesc& root : scene.roots) {
        facts.bonusTiles += CountIn(aContent, root);
        // A par of 0 or below leaves the field at 0, so the next root is tried.
        if (facts.par == 0) facts.par = std::max(0, ParIn(root));
    }
    return facts;
}

int CountBonusTiles(ContentLibrary& aContent, const std::string& aSceneName) {
    return ReadLevelFacts(aContent, aSceneName).bonusTiles;
}

std::string LevelTitle(const std::string& aSceneName) {
    size_t cut = aSceneName.find('_');
    if (cut == std::string::npos) return "";
    std::string rest = aSceneName.substr(cut + 1), out;
    for (size_t i = 0; i < rest.size(); ++i) {
        // The character functions need an unsigned value; a negative char would be undefined
        // behaviour.
        unsigned char c = static_cast<unsigned char>(rest[i]);
        unsigned char before = i > 0 ? static_cast<unsigned char>(rest[i - 1]) : 0;
        if (c == '_') {
            out += ' ';
            continue;
        }
        // Capitals in a row stay together: "ABTest" is left as it is.
        if (std::isupper(c) && i > 0 && (std::islower(before) || std::isdigit(before))) out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace ember
