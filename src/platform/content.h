// Content: scene files (content/scenes/<Name>.scene), node templates
// (content/templates/<name>.template) and the scene list (content/scenes.list), parsed into plain
// descriptions and built into nodes through the kind registry. The formats are documented in
// docs/scene-format.md.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/math.h"
#include "platform/template.h"
#include "platform/value.h"

namespace ember {

class Node;
class World;

// Limits of what one file may ask to be built, so that a room written to hurt cannot exhaust
// the stack or memory: nodes in one build (a scene, or one copy of a template, with everything
// its templates bring), depth of the built tree, and templates inside templates.
constexpr size_t kMaxNodesPerBuild = 200000;
constexpr int kMaxBuiltDepth = 256;
constexpr int kMaxTemplateNesting = 16;

struct ComponentDesc {
    std::string kind;
    Value::Record fields;
};

struct NodeDesc {
    std::string name;
    std::string templateName;  // non-empty: an instance of that template, this entry overrides it
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler degrees
    std::optional<Vec3> scale;
    std::vector<ComponentDesc> components;
    std::vector<NodeDesc> children;
};

struct SceneDesc {
    std::string name;
    std::string file;  // for messages
    std::vector<NodeDesc> roots;
};

// Names of scenes, templates and assets: letters, digits, '_', '-', ' ', '.', and '/' between
// parts; no "..", no leading '/'. Anything else could reach outside content/.
bool IsSafeContentName(const std::string& name);

// Parsing, pure functions: errors name the file and the place.
bool ParseSceneText(const std::string& text, const std::string& file, SceneDesc& out,
                    std::string& error);
bool ParseTemplateText(const std::string& text, const std::string& file, NodeDesc& out,
                       std::string& error);
std::vector<std::string> ParseSceneList(const std::string& text);

class ContentLibrary {
public:
    ContentLibrary(std::string contentDir, World& world);
    ~ContentLibrary();

    // Parses a scene file by name (safe to call from a background thread).
    bool ParseScene(const std::string& name, SceneDesc& out, std::string& error);
    // A template by name, parsed once and checked by a trial build; cached. Thread-safe.
    bool GetTemplate(const std::string& name, Template& out, std::string& error);
    // Registers a template made in code (tests).
    void AddTemplate(const std::string& name, NodeDesc desc);

    // Builds detached node trees (not yet live). On failure nothing is kept and `error` says
    // which file, node and field.
    bool BuildScene(const SceneDesc& scene, std::vector<std::unique_ptr<Node>>& roots,
                    std::string& error);
    std::unique_ptr<Node> BuildTemplate(const Template& t, std::string& error);

    const std::string& Dir() const { return dir_; }
    // A content file, through the size cap; only regular files. `status` tells a missing file
    // from a bad one.
    std::string ReadFile(const std::string& relativePath, std::string& error,
                         FileReadStatus* status = nullptr) const;

private:
    friend class BuildContext;
    std::string dir_;
    World& world_;
    std::recursive_mutex mutex_;
    std::map<std::string, Template> templates_;
    int templatesBeingRead_ = 0;  // nested GetTemplate calls: each trial build reads the next
};

}  // namespace ember
