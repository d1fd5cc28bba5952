// A throwaway content folder for game-flow tests: a scene list and empty scene files, so that
// loads by name and index run through the real scene list.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace ember::testing_flow {

class FlowContent {
public:
    explicit FlowContent(const std::vector<std::string>& scenes) {
        dir_ = std::filesystem::temp_directory_path() /
               ("ember_flow_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream list(dir_ / "scenes.list");
        for (const auto& s : scenes) {
            list << s << "\n";
            std::ofstream(dir_ / "scenes" / (s + ".scene")) << R"({"nodes": []})";
        }
    }
    ~FlowContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Dir() const { return dir_.string(); }
    // Adds a file below the folder ("animations/table.anim").
    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::create_directories((dir_ / relativePath).parent_path());
        std::ofstream(dir_ / relativePath) << text;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

}  // namespace ember::testing_flow
