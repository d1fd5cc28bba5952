// Descriptions to nodes: creates nodes and behaviours through the kind registry, sets their
// fields, places template instances with their overrides, and resolves node references once the
// whole tree is built. Nothing is kept when any of it fails.
#include <algorithm>

#include "platform/content.h"
#include "platform/file_read.h"
#include "platform/node.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace ember {

// Turns parsed descriptions into detached node trees. ContentLibrary reads and caches templates,
// and sets up one BuildContext per scene or template. Build then recurses through the description,
// creating plain nodes, or copying a template and laying the instance's overrides on top. Field
// reads that need another node are queued by DeferNode, because the target may not exist yet, and
// ResolveAll runs them once the tree is complete. The context's path, field, file and resolver
// change as the recursion moves, so each step restores what it changed before the next one relies
// on it.
class BuildContext : public FieldContext {
public:
    BuildContext(ContentLibrary& lib, World& world) : lib_(lib), world_(world) {}

    // Where field reads happen, for messages.
    std::string file;
    std::string nodePath;
    std::string field;
    // Looks up node paths for the file being read. Build swaps it while it copies a template, and
    // each deferred reference keeps the one in force when it was read.
    std::function<Node*(const std::string&)> resolve;
    std::vector<std::string> templateStack;
    const Behaviour* reading = nullptr;  // whose field `field` is being read
    // Counts plain nodes only. A template instance adds nothing itself, since its root is counted
    // when the template's description is built.
    size_t nodesBuilt = 0;
    int depth = 0;

    // Where() is evaluated now because nodePath and field will have moved on by the time
    // ResolveAll reports an error.
    void DeferNode(const std::string& path, std::function<std::string(Node&)> apply) override {
        deferred_.push_back({resolve, path, std::move(apply), Where(), reading, field});
    }
    // An override reads a field again: what the first read deferred points into storage the
    // new value replaces, so it must not run.
    void DropDeferredOf(const Behaviour* owner, const std::string& fieldName) {
        deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                       [&](const Deferred& d) {
                                           return d.owner == owner && d.field == fieldName;
                                       }),
                        deferred_.end());
    }
    // Turns the library's bool and error pair into the form field readers use, where an empty
    // string means success.
    std::string LoadTemplate(const std::string& name, Template& out) override {
        std::string error;
        if (!lib_.GetTemplate(name, out, error)) return error;
        return "";
    }
    World& GetWorld() override { return world_; }

    std::string Where() const {
        return file + ": node \"" + nodePath + "\"" + (field.empty() ? "" : ": field " + field);
    }

    // Runs in the order the fields were read and stops at the first failure. References already
    // applied stay applied, so callers discard the tree on false. An apply must not defer more, as
    // that would grow the list being walked.
    bool ResolveAll(std::string& error) {
        for (auto& d : deferred_) {
            Node* n = d.resolve ? d.resolve(d.path) : nullptr;
            if (!n) {
                error = d.where + ": no node at \"" + d.path + "\"";
                return false;
            }
            std::string err = d.apply(*n);
            if (!err.empty()) {
                error = d.where + ": " + err;
                return false;
            }
        }
        deferred_.clear();
        return true;
    }

    std::unique_ptr<Node> Build(const NodeDesc& desc, const std::string& parentPath,
                                std::string& error);
    bool ApplyComponents(Node& node, const NodeDesc& desc, std::string& error);
    bool ApplyOverrides(Node& node, const NodeDesc& desc, const std::string& path,
                        std::string& error);

private:
    struct Deferred {
        std::function<Node*(const std::string&)> resolve;
        std::string path;
        std::function<std::string(Node&)> apply;
        std::string where;
        const Behaviour* owner;
        std::string field;
    };
    ContentLibrary& lib_;
    World& world_;
    std::vector<Deferred> deferred_;
};

namespace {
// Sets only what the description gives, so an override that moves a node leaves the template's
// rotation, scale, layer and active flag alone.
void ApplyPlacement(Node& node, const NodeDesc& desc) {
    if (desc.active) node.SetActive(*desc.active);  // detached: only the flag changes
    if (desc.layer) node.layer = *desc.layer;
    if (desc.position) node.SetLocalPosition(*desc.position);
    if (desc.rotation) node.SetLocalRotation(Quat::Euler(*desc.rotation));
    if (desc.scale) node.SetLocalScale(*desc.scale);
}
}  // namespace

// Fields are applied in file order, and the first bad one ends the build.
bool BuildContext::ApplyComponents(Node& node, const NodeDesc& desc, std::string& error) {
    for (const auto& cd : desc.components) {
        const KindInfo* kind = KindRegistry::Get().Find(cd.kind);
        // Build may have left "template" in here; an unknown kind must not be reported under that
        // field.
        field.clear();
        if (!kind) {
            error = Where() + ": unknown kind \"" + cd.kind + "\"";
            return false;
        }
        // On a template instance a kind that is already there is overridden, not added again.
        Behaviour* target = nullptr;
        // There is no break, so if several behaviours share the kind, the last one is overridden.
        if (!desc.templateName.empty())
            for (auto& b : node.Behaviours())
                if (b->KindName() == cd.kind) target = b.get();
        bool overriding = target != nullptr;
        if (!target) target = KindRegistry::Get().AddTo(node, cd.kind);
        for (const auto& [name, value] : cd.fields) {
            field = cd.kind + "." + name;
            // Handled before the field lookup, so this name works for kinds that do not declare
            // it.
            if (name == "enabled") {  // every behaviour: switched off until something enables it
                if (!value.IsBool()) {
                    error = Where() + ": expected a bool, found a " + value.TypeName();
                    return false;
                }
                target->SetEnabled(value.AsBool());
                continue;
            }
            const FieldInfo* f = kind->FindField(name);
            if (!f) {
                error = Where() + ": unknown field";
                return false;
            }
            // Must come before the read: the new value may defer a reference under the same owner
            // and field, and that one has to survive.
            if (overriding) DropDeferredOf(target, field);
            reading = target;
            std::string err = f->read(*target, value, *this);
            reading = nullptr;
            if (!err.empty()) {
                error = Where() + ": " + err;
                return false;
            }
        }
        field.clear();
    }
    return true;
}

// Lays a description over a node that is already built, matching children by name. The caller must
// have put its own resolve and file back first, so that references in overrides look in the file
// that wrote them.
bool BuildContext::ApplyOverrides(Node& node, const NodeDesc& desc, const std::string& path,
                                  std::string& error) {
    std::string saved = nodePath;
    nodePath = path;
    ApplyPlacement(node, desc);
    NodeDesc asInstance = desc;
    // Any non-empty template name makes ApplyComponents override instead of add. Nodes inside the
    // copy usually name no template, so they get a placeholder, which is never loaded.
    asInstance.templateName = desc.templateName.empty() ? "(override)" : desc.templateName;
    if (!ApplyComponents(node, asInstance, error)) return false;
    for (const auto& child : desc.children) {
        // A child that names a template is a new instance even if the name is taken. With a "Lid"
        // in the template, {name: "Lid"} changes it, while {name: "Lid", template: ...} adds a
        // second one.
        Node* existing = child.templateName.empty() ? node.FindChild(child.name) : nullptr;
        if (existing) {
            if (!ApplyOverrides(*existing, child, path + "/" + child.name, error)) return false;
        } else {
            auto built = Build(child, path, error);
            if (!built) return false;
            node.AdoptChild(std::move(built));
        }
    }
    nodePath = saved;
    return true;
}

// Returns a detached subtree, or null with error set. On failure nodePath stays where it was,
// which is harmless only because the whole context is then given up.
std::unique_ptr<Node> BuildContext::Build(const NodeDesc& desc, const std::string& parentPath,
                                          std::string& error) {
    std::string path = parentPath.empty() ? desc.name : parentPath + "/" + desc.name;
    std::string savedPath = nodePath;
    nodePath = path;
    // Counts this call in the initialiser and uncounts it on every return path. A template
    // instance takes two levels, one for itself and one for the template's root.
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{++depth};
    if (depth > kMaxBuiltDepth) {
        error = Where() + ": nodes nested more than " + std::to_string(kMaxBuiltDepth) +
                " levels deep (counting the nodes of templates)";
        return nullptr;
    }
    std::unique_ptr<Node> node;
    if (!desc.templateName.empty()) {
        Template t;
        field = "template";
        std::string err = LoadTemplate(desc.templateName, t);
        if (!err.empty()) {
            error = Where() + ": " + err;
            return nullptr;
        }
        if (templateStack.size() >= static_cast<size_t>(kMaxTemplateNesting)) {
            error = Where() + ": templates nested more than " +
                    std::to_string(kMaxTemplateNesting) + " deep";
            return nullptr;
        }
        // Reports the loop from where it begins: with Room, Door, Key on the stack and Door met
        // again, the chain reads "Door > Key > Door".
        for (size_t i = 0; i < templateStack.size(); ++i)
            if (templateStack[i] == desc.templateName) {
                std::string chain;
                for (size_t k = i; k < templateStack.size(); ++k) chain += templateStack[k] + " > ";
                error = Where() + ": template \"" + desc.templateName + "\" contains itself (" +
                        chain + desc.templateName + ")";
                return nullptr;
            }
        // The template's own references resolve inside the copy; the overrides' in this file.
        std::string savedFile = file;
        auto savedResolve = resolve;
        templateStack.push_back(desc.templateName);
        file = "templates/" + desc.templateName + ".template";
        // The resolver is needed before the copy's root exists, so it reads the root through a
        // shared cell that is filled after the build. The copies held by deferred references see
        // the same cell.
        auto rootHolder = std::make_shared<Node*>(nullptr);
        resolve = [rootHolder](const std::string& p) -> Node* {
            return *rootHolder ? (*rootHolder)->FindPath(p) : nullptr;
        };
        // The empty parent path makes messages and paths inside the copy start at the template's
        // own root.
        node = Build(*t.Desc(), "", error);
        templateStack.pop_back();
        file = savedFile;
        resolve = savedResolve;
        if (!node) return nullptr;
        *rootHolder = node.get();
        node->name = desc.name;
        if (!ApplyOverrides(*node, desc, path, error)) return nullptr;
    } else {
        if (++nodesBuilt > kMaxNodesPerBuild) {
            error = Where() + ": more than " + std::to_string(kMaxNodesPerBuild) +
                    " nodes to build (templates copied inside templates multiply)";
            return nullptr;
        }
        node = std::make_unique<Node>(desc.name);
        ApplyPlacement(*node, desc);
        // Children do not exist yet at this point, which is one reason node references are
        // deferred.
        if (!ApplyComponents(*node, desc, error)) return nullptr;
        for (const auto& child : desc.children) {
            auto built = Build(child, path, error);
            if (!built) return nullptr;
            node->AdoptChild(std::move(built));
        }
    }
    nodePath = savedPath;
    field.clear();
    return node;
}

ContentLibrary::ContentLibrary(std::string contentDir, World& world)
    : dir_(std::move(contentDir)), world_(world) {}

ContentLibrary::~ContentLibrary() = default;

// Writes error only on failure. Callers that test it for emptiness, as ParseScene does, must pass
// it in empty.
std::string ContentLibrary::ReadFile(const std::string& relativePath, std::string& error,
                                     FileReadStatus* status) const {
    std::string text;
    FileReadResult r = ReadWholeFile(dir_ + "/" + relativePath, kMaxContentFileBytes, text);
    if (status) *status = r.status;
    if (!r.Ok()) error = relativePath + ": " + r.reason;
    return text;
}

// Uses no cache and takes no lock; World also runs it on a background thread.
bool ContentLibrary::ParseScene(const std::string& name, SceneDesc& out, std::string& error) {
    if (!IsSafeContentName(name)) {
        error = "scene name \"" + name + "\" is not allowed";
        return false;
    }
    std::string file = "scenes/" + name + ".scene";
    std::string text = ReadFile(file, error);
    if (!error.empty()) return false;
    out.name = name;
    return ParseSceneText(text, file, out, error);
}

// Replaces a template of the same name without a trial build, so mistakes in it show up when it is
// first built.
void ContentLibrary::AddTemplate(const std::string& name, NodeDesc desc) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    templates_[name] = Template(name, std::make_shared<NodeDesc>(std::move(desc)));
}

// Serves from the cache, or reads, parses and trial-builds the file. The mutex is recursive
// because the trial build comes back here for nested templates on the same thread.
bool ContentLibrary::GetTemplate(const std::string& name, Template& out, std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        out = it->second;
        return true;
    }
    if (!IsSafeContentName(name)) {
        error = "template name \"" + name + "\" is not allowed";
        return false;
    }
    std::string file = "templates/" + name + ".template";
    // Each trial build starts a fresh BuildContext with its own templateStack, so a long chain of
    // uncached files has to be limited by this counter.
    if (templatesBeingRead_ >= kMaxTemplateNesting) {
        error = file + ": templates nested more than " + std::to_string(kMaxTemplateNesting) +
                " deep";
        return false;
    }
    std::string readError;
    FileReadStatus status = FileReadStatus::Ok;
    std::string text = ReadFile(file, readError, &status);
    if (!readError.empty()) {
        error = status == FileReadStatus::Missing ? "missing template \"" + name + "\""
                                                  : readError;
        return false;
    }
    auto desc = std::make_shared<NodeDesc>();
    if (!ParseTemplateText(text, file, *desc, error)) return false;
    Template t(name, desc);
    templates_[name] = t;  // cached before the trial build: templates may refer to each other
    std::string buildError;
    ++templatesBeingRead_;
    // The built tree is thrown away at once; it only proves that the template and its references
    // work.
    bool built = BuildTemplate(t, buildError) != nullptr;
    --templatesBeingRead_;
    if (!built) {
        // Without this, the next request would get the broken template from the cache instead of
        // an error.
        templates_.erase(name);
        error = buildError;
        return false;
    }
    out = t;
    return true;
}

std::unique_ptr<Node> ContentLibrary::BuildTemplate(const Template& t, std::string& error) {
    if (!t) {
        error = "no template";
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    BuildContext ctx(*this, world_);
    ctx.file = "templates/" + t.Name() + ".template";
    // Build is handed the description directly and does not push this name, so it is pushed here
    // to catch a template that contains itself.
    ctx.templateStack.push_back(t.Name());
    auto rootHolder = std::make_shared<Node*>(nullptr);
    ctx.resolve = [rootHolder](const std::string& p) -> Node* {
        return *rootHolder ? (*rootHolder)->FindPath(p) : nullptr;
    };
    auto root = ctx.Build(*t.Desc(), "", error);
    if (!root) return nullptr;
    *rootHolder = root.get();
    if (!ctx.ResolveAll(error)) return nullptr;
    return root;
}

// roots is assigned only after everything has succeeded, so a failed build leaves the caller's
// list untouched.
bool ContentLibrary::BuildScene(const SceneDesc& scene, std::vector<std::unique_ptr<Node>>& roots,
                                std::string& error) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    BuildContext ctx(*this, world_);
    ctx.file = scene.file.empty() ? scene.name : scene.file;
    std::vector<std::unique_ptr<Node>> built;
    auto* builtPtr = &built;
    ctx.resolve = [builtPtr](const std::string& p) -> Node* {
        // "Hall/Door/Lock" picks the root "Hall" and searches it for "Door/Lock". If two roots
        // share a name, only the first is searched.
        size_t slash = p.find('/');
        std::string first = p.substr(0, slash);
        for (auto& r : *builtPtr)
            if (r->name == first)
                return slash == std::string::npos ? r.get() : r->FindPath(p.substr(slash + 1));
        return nullptr;
    };
    for (const auto& rd : scene.roots) {
        auto r = ctx.Build(rd, "", error);
        if (!r) return false;
        built.push_back(std::move(r));
    }
    // Runs after the last root is built, so an early root may refer to a later one.
    if (!ctx.ResolveAll(error)) return false;
    roots = std::move(built);
    return true;
}

}  // namespace ember
