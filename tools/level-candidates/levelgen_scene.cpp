/*
 * Turns map text into a board the long way: levelgen, run through Python, writes a scene to a
 * temporary folder, the scene is parsed and activated in the caller's world, and the live world is
 * read back. Each stage needs the one before it, and the first failure returns false with a
 * message. The world is left holding the scene.
 */
#include "levelgen_scene.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content.h"
#include "platform/world.h"
#include "solver/board_reader.h"

namespace ember::candidates {

bool ReadThroughLevelgen(const std::string& mapText, World& world, bool camera, solve::Board& out,
                         std::string& error) {
    // A folder of our own: the command names only it and levelgen's fixed folder.
    std::string dir = "/tmp/level-candidates-XXXXXX";
    if (!mkdtemp(dir.data())) return error = "no temporary folder", false;
    std::string map = dir + "/Candidate.map", scene = dir + "/Candidate.scene";
    std::ofstream(map) << mapText;
    std::string levelgen = std::string(EMBERPATH_CONTENT_DIR) + "/../tools/levelgen";
    std::string cmd = "python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import levelgen as g; "
                      "sys.stdout.write(g.scene_text(g.build_level(g.parse_map(sys.argv[2]))))' '" +
                      levelgen + "' '" + map + "' > '" + scene + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(scene);
    std::stringstream text;
    text << in.rdbuf();
    std::error_code ec;
    // The scene text is already in memory, so the folder goes before the status check and is
    // removed on a failed compile too.
    std::filesystem::remove_all(dir, ec);
    if (status != 0) return error = "levelgen did not compile the map", false;
    SceneDesc desc;
    if (!ParseSceneText(text.str(), "scenes/Candidate.scene", desc, error)) return false;
    if (!world.ActivateScene("Candidate", desc, error)) return false;
    world.Step(1.0f / 60);
    if (!solve::ReadLiveBoard(world, out, error)) return false;
    if (camera) {
        // The extra 1/60 s is the step already taken above.
        out.introSeconds = solve::RunIntroTour(world) + 1.0f / 60;
        solve::ReadCamera(world, out);
    }
    return true;
}

}  // namespace ember::candidates
