// Scene and template files to plain descriptions. Every error names the file and the node.
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content.h"
#include "platform/json_nesting.h"

namespace ember {

using Json = nlohmann::ordered_json;

namespace {

// Reads JSON text into SceneDesc and NodeDesc values and checks their shape. ParseJson limits the
// bracket nesting and parses the text, then ParseNode walks the nodes recursively and passes
// component fields through ToValue. Kinds and their field names are not looked up here; that
// happens when the description is built. The first fault ends the parse with a message, and the
// output may then be partly filled. Content names and the scene list are checked and split here
// too.
constexpr int kMaxDepth = 64;

// The depth starts at 0 for each component field, so level 64 is accepted and level 65 refused.
// out is left alone on failure.
bool ToValue(const Json& j, Value& out, int depth, std::string& error) {
    if (depth > kMaxDepth) {
        error = "values nested too deeply";
        return false;
    }
    switch (j.type()) {
        case Json::value_t::null: out = Value(); return true;
        case Json::value_t::boolean: out = Value(j.get<bool>()); return true;
        // All numbers become doubles, so 1 and 1.0 are the same to a field reader, and whole
        // numbers beyond 2^53 may lose digits.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: out = Value(j.get<double>()); return true;
        case Json::value_t::string: out = Value(j.get<std::string>()); return true;
        case Json::value_t::array: {
            Value::List l;
            for (const auto& e : j) {
                Value v;
                if (!ToValue(e, v, depth + 1, error)) return false;
                l.push_back(std::move(v));
            }
            out = Value(std::move(l));
            return true;
        }
        case Json::value_t::object: {
            Value::Record r;
            // ordered_json keeps the order of the file, so record entries arrive as they were
            // written.
            for (auto it = j.begin(); it != j.end(); ++it) {
                Value v;
                if (!ToValue(it.value(), v, depth + 1, error)) return false;
                r.emplace_back(it.key(), std::move(v));
            }
            out = Value(std::move(r));
            return true;
        }
        default: error = "unsupported value"; return false;
    }
}

bool ReadVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float f[3];
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        // The limit is inclusive: 1000000 passes and 1000001 does not. NaN needs the isfinite
        // test, because it would compare false against the limit.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
        f[i] = static_cast<float>(d);
    }
    out = {f[0], f[1], f[2]};
    return true;
}

// count runs through the whole file, while depth is 0 at a root and grows by one per child level.
// out must come in fresh, since components and children are appended.
bool ParseNode(const Json& j, const std::string& file, const std::string& parentPath, int depth,
               size_t& count, NodeDesc& out, std::string& error) {
    // Returns false so that a check can report and leave in one statement.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": node \"" + where + "\": " + what;
        return false;
    };
    // A node without a usable name is shown as "?" under its parent.
    const std::string unnamed = parentPath.empty() ? "?" : parentPath + "/?";
    if (!j.is_object()) return fail(unnamed, "expected a node record");
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail(unnamed, "field \"name\": expected a string");
        out.name = j["name"].get<std::string>();
    }
    if (j.contains("template")) {
        if (!j["template"].is_string())
            return fail(unnamed, "field \"template\": expected a template name");
        out.templateName = j["template"].get<std::string>();
        // Runs after "name" is read, so a given name wins. Without one, the template "props/crate"
        // gives the node name "crate".
        if (out.name.empty()) {
            size_t slash = out.templateName.rfind('/');
            out.name = slash == std::string::npos ? out.templateName
                                                  : out.templateName.substr(slash + 1);
        }
    }
    if (out.name.empty()) return fail(unnamed, "field \"name\": missing");
    std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    if (depth > kMaxDepth) return fail(path, "nodes nested too deeply");
    // A template instance counts as one here, since its contents are not known yet. Build counts
    // them again after expansion.
    if (++count > kMaxNodesPerBuild)
        return fail(path, "more than " + std::to_string(kMaxNodesPerBuild) + " nodes in one file");
    static const std::set<std::string> known = {"name",     "template", "active",     "layer",
                                                "position", "rotation", "scale",      "components",
                                                "children", "comment"};
    // Refusing unknown keys turns a misspelt "postion" into an error instead of a node that
    // silently stays at its default place.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) return fail(path, "unknown field \"" + it.key() + "\"");
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return fail(path, "field \"active\": expected a bool");
        out.active = j["active"].get<bool>();
    }
    if (j.contains("layer")) {
        // Compared as 64-bit before narrowing: 4294967296 would turn into 0 as an int and pass. A
        // value written as 1.0 is a float and is refused.
        if (!j["layer"].is_number_integer() || j["layer"].get<int64_t>() < 0 ||
            j["layer"].get<int64_t>() > 31)
            return fail(path, "field \"layer\": expected a whole number 0..31");
        out.layer = j["layer"].get<int>();
    }
    // Fields that are absent stay unset in the description, which is how an override tells "not
    // given" from zero.
    for (const char* key : {"position", "rotation", "scale"}) {
        if (!j.contains(key)) continue;
        Vec3 v;
        if (!ReadVec3(j[key], v))
            return fail(path, std::string("field \"") + key + "\": expected [x, y, z] of numbers");
        if (std::string(key) == "position") out.position = v;
        if (std::string(key) == "rotation") out.rotation = v;
        if (std::string(key) == "scale") out.scale = v;
    }
    if (j.contains("components")) {
        const Json& cs = j["components"];
        if (!cs.is_array()) return fail(path, "field \"components\": expected a list");
        for (const auto& c : cs) {
            if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string())
                return fail(path, "component without a \"kind\"");
            ComponentDesc cd;
            cd.kind = c["kind"].get<std::string>();
            for (auto it = c.begin(); it != c.end(); ++it) {
                // The other keys are kept without a check, as the parser does not know which
                // fields a kind has.
                if (it.key() == "kind" || it.key() == "comment") continue;
                Value v;
                std::string verr;
                if (!ToValue(it.value(), v, 0, verr))
                    return fail(path, cd.kind + "." + it.key() + ": " + verr);
                cd.fields.emplace_back(it.key(), std::move(v));
            }
            out.components.push_back(std::move(cd));
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) return fail(path, "field \"children\": expected a list");
        for (const auto& c : ch) {
            NodeDesc child;
            // The child has already put its full path into error, so it is passed up unchanged.
            if (!ParseNode(c, file, path, depth + 1, count, child, error)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string& error) {
    // Checked on the raw text, before the library builds a tree from it.
    if (!JsonNestingWithin(text)) {
        error = file + ": brackets nested more than " + std::to_string(kMaxJsonNesting) +
                " levels deep";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        std::string msg = e.what();
        // The library puts its own exception tag before "parse error"; cutting it leaves the
        // position and the reason.
        size_t pos = msg.find("parse error");
        error = file + ": malformed JSON: " + (pos == std::string::npos ? msg : msg.substr(pos));
        // Catches what is not a syntax error, such as a number too large for a double.
        return false;
    } catch (const std::exception& e) {
        error = file + ": malformed JSON: " + e.what();
        return false;
    }
}

}  // namespace

// Names become file paths under the content directory, so this decides what can be opened. Letters
// are compared by ASCII range, which keeps the result independent of the locale and shuts out
// backslashes and colons.
bool IsSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == ' ' || c == '.' || c == '/';
        if (!ok) return false;
    }
    // Checks each part between slashes: "a//b" fails on an empty part and "a/../b" on "..", while
    // "a..b" passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Fills in file and roots but not the scene's name, which ParseScene sets.
bool ParseSceneText(const std::string& text, const std::string& file, SceneDesc& out,
                    std::string& error) {
    Json j;
    if (!ParseJson(text, file, j, error)) return false;
    if (!j.is_object() || !j.contains("nodes") || !j["nodes"].is_array()) {
        error = file + ": expected a record with a list \"nodes\"";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "nodes" && it.key() != "comment") {
            error = file + ": unknown field \"" + it.key() + "\"";
            return false;
        }
    out.file = file;
    out.roots.clear();
    // Shared by all roots, so the node limit holds for the file and not for each root.
    size_t count = 0;
    for (const auto& n : j["nodes"]) {
        NodeDesc d;
        if (!ParseNode(n, file, "", 0, count, d, error)) return false;
        out.roots.push_back(std::move(d));
    }
    return true;
}

// A template file is a single node record, not a list under "nodes". Its root may itself name
// another template.
bool ParseTemplateText(const std::string& text, const std::string& file, NodeDesc& out,
                       std::string& error) {
    Json j;
    if (!ParseJson(text, file, j, error)) return false;
    size_t count = 0;
    return ParseNode(j, file, "", 0, count, out, error);
}

// A scene's index is its place among the names kept, not its line number. "# list", "Menu", a
// blank line and "Level 1 # first" give Menu at 0 and Level 1 at 1.
std::vector<std::string> ParseSceneList(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos
                                                                       : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        // Also strips the carriage return of files with Windows line ends, which the name check
        // would refuse.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
            line.pop_back();
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
        // A name that is not allowed is dropped without a message, and the scenes after it move up
        // by one index.
        if (!line.empty() && IsSafeContentName(line)) names.push_back(line);
    }
    return names;
}

}  // namespace ember
