// Textures by name from content/textures/<name>.png, loaded on first use. Names are checked so
// that a scene can never reach outside the textures folder; a missing or refused name gives the
// plain white texture and one message in the log.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl/gl_api.h"
#include "frontend/gl/visible_part.h"
#include <glm/glm.hpp>

namespace ember::gl {

struct TextureInfo {
    GLuint id = 0;
    int width = 1;
    int height = 1;
    // On a mesh a texture is detail over the vertex colours: an opaque texture is brightened so
    // that its average (in linear light) is 1 and the mesh keeps its tone. Pictures with
    // see-through parts (sprite sheets, glows) keep a gain of 1.
    float detailGain = 1;
    // The average colour in linear light, times detailGain: what a surface drawn without sampling
    // the texture is tinted by.
    glm::vec3 meanColor{1.0f};
    // Where a picture with see-through parts shows (empty for an opaque one).
    AlphaBlocks alpha;
    // The colour of every texel of the picture's middle half (a quarter to three quarters across
    // and up), which a stretched panel's centre shows without sampling; alpha -1 when they differ.
    glm::vec4 middle{-1.0f};
};

// Pictures larger than this a side are refused before they are decoded: a small damaged file
// may claim 8000 x 8000 and ask for a quarter of a gigabyte of pixels.
constexpr int kMaxTextureSide = 4096;

// Decoded RGBA rows of a PNG, bottom row first, or an error that says what is wrong with it.
struct Picture {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};
bool ReadPng(const std::string& path, Picture& out, std::string& error);

class TextureCache {
public:
    using Report = std::function<void(const std::string&)>;
    TextureCache(std::string texturesDir, Report report);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Wrapping, mipmapped texture; rows are flipped so that v = 0 is the picture's bottom.
    const TextureInfo& Get(const std::string& name);
    const TextureInfo& White();
    // The texture's meanColor without uploading it: surfaces tinted by it that never sample its
    // pixels (the room's) leave its mipmapped copy out of the driver's memory.
    glm::vec3 MeanColor(const std::string& name);
    // Names that gave the white texture are looked up afresh (files that arrived later: the
    // browser build fetches some after its first frame).
    void ForgetMissing();

    // Letters, digits, '_', '-' and '/' between names; no "..", no leading '/'.
    static bool IsSafeName(const std::string& name);

private:
    // The picture by its name, or false with the reason reported.
    bool Read(const std::string& name, Picture& picture);

    std::string dir_;
    Report report_;
    TextureInfo white_;
    std::unordered_map<std::string, TextureInfo> textures_;
    std::unordered_map<std::string, glm::vec3> meanColors_;  // of pictures not uploaded
};

}  // namespace ember::gl
