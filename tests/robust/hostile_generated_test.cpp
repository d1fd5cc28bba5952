// Hostile content too large to check in, written by the test: depth, size by multiplication,
// counts that size allocations, and special files in the content folder. Each is refused with an
// error naming the file (and the node and field where there is one), and nothing is built.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "support/files.h"

using namespace ember;
namespace fs = std::filesystem;

namespace {

// A content folder of one scene, "Room", and whatever templates a case writes.
struct HostileContent {
    HostileContent() : dir(testing_support::TempDir("hostile-gen")) {
        fs::create_directories(dir + "/scenes");
        fs::create_directories(dir + "/templates/h");
        std::ofstream(dir + "/scenes.list") << "Room\n";
    }
    ~HostileContent() { fs::remove_all(dir); }
    void Scene(const std::string& text) { std::ofstream(dir + "/scenes/Room.scene") << text; }
    void Template(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/templates/h/" + name + ".template") << text;
    }
    // The load error, "" when the room loaded.
    std::string Load() {
        World world(dir);
        world.Log().SetQuiet(true);
        std::string error;
        if (world.LoadScene("Room", error)) return "";
        return error.empty() ? "(failed without a message)" : error;
    }
    std::string dir;
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string Nodes(const std::string& inner) { return "{\"nodes\": [" + inner + "]}"; }
std::string Instance(const std::string& name) { return "{\"template\": \"h/" + name + "\"}"; }

}  // namespace

TEST(HostileGenerated, DeepNestingIsRefusedBeforeItIsParsed) {
    const int deep = 100000;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"brackets", Nodes(Repeat("[", deep) + Repeat("]", deep))},
        {"values", Nodes("{\"name\": \"a\", \"components\": [{\"kind\": \"Tile\", \"x\": " +
                         Repeat("{\"a\":", deep) + "1" + Repeat("}", deep) + "}]}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileContent content;
        content.Scene(c.text);
        std::string error = content.Load();
        EXPECT_NE(error.find("scenes/Room.scene"), std::string::npos) << error;
        EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
    }
    // The same text as a preference file: set aside, never a crash.
    std::string dir = testing_support::TempDir("hostile-gen-prefs");
    std::ofstream(dir + "/prefs.json") << Repeat("[", deep);
    ErrorLog log;
    log.SetQuiet(true);
    PreferenceStore store;
    store.Open(dir + "/prefs.json", log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("nested more than"), std::string::npos) << log.Lines()[0];
    fs::remove_all(dir);
}

TEST(HostileGenerated, TemplatesNestedTooDeepAreRefusedNamingTheTemplate) {
    // A chain of templates, each holding the next.
    HostileContent chain;
    const int links = 20000;
    for (int i = 0; i < links; ++i)
        chain.Template("t" + std::to_string(i),
                       i + 1 < links ? "{\"name\": \"n\", \"children\": [" +
                                           Instance("t" + std::to_string(i + 1)) + "]}"
                                     : "{\"name\": \"n\"}");
    chain.Scene(Nodes(Instance("t0")));
    std::string error = chain.Load();
    EXPECT_NE(error.find("templates nested more than"), std::string::npos) << error;
    EXPECT_NE(error.find("templates/h/t"), std::string::npos) << error;
    // Few templates, each deep: the built tree's depth counts through them.
    HostileContent deep;
    std::string inner = "{\"name\": \"leaf\"}";
    for (int d = 0; d < 60; ++d) inner = "{\"name\": \"d\", \"children\": [" + inner + "]}";
    for (int i = 0; i < 8; ++i) {
        std::string next = i + 1 < 8 ? Instance("d" + std::to_string(i + 1)) : "{\"name\": \"end\"}";
        std::string text = inner;
        text.replace(text.find("{\"name\": \"leaf\"}"), 16, next);
        deep.Template("d" + std::to_string(i), text);
    }
    deep.Scene(Nodes(Instance("d0")));
    error = deep.Load();
    EXPECT_NE(error.find("nested more than 256 levels"), std::string::npos) << error;
    EXPECT_NE(error.find("templates/h/d"), std::string::npos) << error;
}

TEST(HostileGenerated, NodeBudgetStopsMultiplicationAndHugeScenes) {
    // Nine small templates, each ten copies of the next: 10^9 nodes if nothing stopped it.
    HostileContent copies;
    for (int i = 0; i < 9; ++i) {
        std::string child = i + 1 < 9 ? Instance("m" + std::to_string(i + 1)) : "{\"name\": \"x\"}";
        std::string list = child;
        for (int k = 1; k < 10; ++k) list += "," + child;
        copies.Template("m" + std::to_string(i), "{\"name\": \"m\", \"children\": [" + list + "]}");
    }
    copies.Scene(Nodes(Instance("m0")));
    std::string error = copies.Load();
    EXPECT_NE(error.find("more than 200000 nodes"), std::string::npos) << error;
    EXPECT_NE(error.find("templates/h/m"), std::string::npos) << error;
    // A million plain nodes, under the size cap.
    HostileContent wide;
    std::string many = "{\"name\":\"a\"}" + Repeat(",{\"name\":\"a\"}", 999999);
    wide.Scene(Nodes(many));
    error = wide.Load();
    EXPECT_NE(error.find("scenes/Room.scene"), std::string::npos) << error;
    EXPECT_NE(error.find("more than 200000 nodes"), std::string::npos) << error;
}

// Every field that sizes an allocation or a loop is held to a range when the file is read.
TEST(HostileGenerated, FieldsThatSizeAllocationsAreHeldToARange) {
    struct Case {
        const char* kind;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"ParticleEmitter", "rate", "1e9"},
        {"ParticleEmitter", "burst", "1000000000"},
        {"ParticleEmitter", "maxParticles", "1000000000"},
        {"ParticleEmitter", "duration", "0"},
        {"AnimatedSpriteSheetTexture", "myColumns", "0"},
        {"AnimatedSpriteSheetTexture", "myRows", "-2147483648"},
        {"AnimatedSpriteSheetTexture", "myFPS", "0"},
        {"UIGridLayout", "columns", "100000000"},
        {"CurrentBonusScript", "myCurrentBonus", "2147483647"},
        {"Burnable_Script", "myTimeToWaitBeforeBurn", "1e9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "." + c.field);
        HostileContent content;
        content.Scene(Nodes(std::string("{\"name\": \"Emitter\", \"components\": [{\"kind\": \"") +
                            c.kind + "\", \"" + c.field + "\": " + c.value + "}]}"));
        std::string error = content.Load();
        std::string want = std::string("scenes/Room.scene: node \"Emitter\": field ") + c.kind + "." +
                           c.field + ": out of range";
        EXPECT_NE(error.find(want), std::string::npos) << error;
    }
}

TEST(HostileGenerated, AnimationCountsAreLimited) {
    HostileContent content;
    fs::create_directories(content.dir + "/animations/h");
    std::string states = "{\"name\": \"s0\"}";
    for (int i = 1; i < 100000; ++i) states += ",{\"name\": \"s" + std::to_string(i) + "\"}";
    std::ofstream(content.dir + "/animations/h/many.anim") << "{\"states\": [" + states + "]}";
    content.Scene(Nodes("{\"name\": \"A\", \"components\": [{\"kind\": \"Animator\", "
                        "\"controller\": \"h/many\"}]}"));
    std::string error = content.Load();
    EXPECT_NE(error.find("animations/h/many.anim"), std::string::npos) << error;
    EXPECT_NE(error.find("\"states\": more than 256"), std::string::npos) << error;
}

// Only regular files are read, and never past the size cap: a FIFO must not hang the loader, a
// link to /dev/zero must not read for ever, a large template is "too large", not "missing".
TEST(HostileGenerated, SpecialAndOversizedFilesAreRefusedByName) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;  // gets the template's path
        const char* says;
    };
    const Case cases[] = {
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "not a regular file"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
        {"over the size cap",
         [](const std::string& p) {
             std::ofstream(p) << "{\"name\": \"big\", \"comment\": \""
                              << std::string(kMaxContentFileBytes, 'x') << "\"}";
         },
         "larger than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileContent content;
        c.make(content.dir + "/templates/h/odd.template");
        content.Scene(Nodes(Instance("odd")));
        std::string error = content.Load();
        EXPECT_NE(error.find("templates/h/odd.template"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // And as the scene itself.
        fs::remove(content.dir + "/scenes/Room.scene");
        c.make(content.dir + "/scenes/Room.scene");
        error = content.Load();
        EXPECT_NE(error.find("scenes/Room.scene"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Names no asset answers to are named in the log, once each, so that a checked scene fails.
TEST(HostileGenerated, UnknownMeshesAndTexturesAreNamedOnce) {
    HostileContent content;
    std::string renderer = "{\"kind\": \"MeshRenderer\", \"mesh\": \"SM_NoSuchThing\", "
                           "\"texture\": \"no_such_picture\"}";
    content.Scene(Nodes("{\"name\": \"A\", \"components\": [" + renderer + "]}, {\"name\": \"B\", "
                        "\"components\": [" + renderer + "]}"));
    World world(content.dir);
    world.Log().SetQuiet(true);
    std::string error;
    ASSERT_TRUE(world.LoadScene("Room", error)) << error;
    ASSERT_EQ(world.Log().Lines().size(), 2u);
    EXPECT_NE(world.Log().Lines()[0].find("\"A\": unknown mesh \"SM_NoSuchThing\""),
              std::string::npos) << world.Log().Lines()[0];
    EXPECT_NE(world.Log().Lines()[1].find("unknown texture \"no_such_picture\""),
              std::string::npos) << world.Log().Lines()[1];
}

// Scales up a tile's parents can place it anywhere a float reaches: it stays off the board
// rather than overflowing the lattice.
TEST(HostileGenerated, TilesPlacedFarOutStayOffTheBoard) {
    HostileContent content;
    std::string tile = "{\"name\": \"Far\", \"position\": [1000000, 0, 1000000], \"components\": "
                       "[{\"kind\": \"Tile\"}]}";
    content.Scene(Nodes("{\"name\": \"Board\", \"components\": [{\"kind\": \"TileManager\"}], "
                        "\"children\": [{\"name\": \"Near\", \"components\": [{\"kind\": \"Tile\"}]},"
                        "{\"name\": \"Huge\", \"scale\": [1000000, 1, 1000000], \"children\": [" +
                        tile + "]}]}"));
    World world(content.dir);
    world.Log().SetQuiet(true);
    std::string error;
    ASSERT_TRUE(world.LoadScene("Room", error)) << error;
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_NE(world.Log().Lines()[0].find("\"Board/Huge/Far\" lies too far out"), std::string::npos)
        << world.Log().Lines()[0];
}
