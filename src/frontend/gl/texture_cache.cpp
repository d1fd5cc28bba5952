/*
 * Turns PNG files into mipmapped OpenGL textures and remembers the result under each name. Get
 * checks the name, reads and decodes the file, measures its pixels for brightness, mean colour,
 * see-through areas and a uniform middle, then uploads it. MeanColor runs the same reading and
 * measuring but makes no texture, and keeps its answers in a second map. A name that fails is
 * stored as a copy of the white texture's entry, so it is neither read nor reported again until
 * ForgetMissing drops it. Uploading needs a current GL context and leaves the new texture bound on
 * unit 0.
 */
#include "frontend/gl/texture_cache.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <vector>

#include "platform/file_read.h"

namespace ember::gl {

namespace {
// Squares each texel's luminance, averages the squares and returns the inverse, held between 1 and
// 6. A uniform grey of 128 gives l = 0.502 and l * l = 0.252, so the gain is about 3.97. An empty
// or wholly black picture, or one whose mean alpha is below 0.95, returns 1.
float DetailGain(const unsigned char* px, int w, int h) {
    double light = 0, alpha = 0;
    size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = px + i * 4;
        double l = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0;
        light += l * l;  // gamma 2, as the shaders
        alpha += p[3] / 255.0;
    }
    if (n == 0 || alpha / n < 0.95 || light <= 0) return 1;
    return static_cast<float>(std::clamp(n / light, 1.0, 6.0));
}

// Compares the middle half with its own first texel and stops at the first difference. With w = 8
// the columns run from 2 to 5. The match is exact in all four channels, alpha included.
glm::vec4 MiddleColor(const unsigned char* px, int w, int h) {
    const unsigned char* first = px + (static_cast<size_t>(h / 4) * w + w / 4) * 4;
    for (int y = h / 4; y < h - h / 4; ++y) {
        for (int x = w / 4; x < w - w / 4; ++x) {
            if (!std::equal(first, first + 4, px + (static_cast<size_t>(y) * w + x) * 4)) return glm::vec4(-1.0f);
        }
    }
    return glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
}

// Uploads the picture and its smaller levels, each a 2 x 2 average of the one above, down to
// 1 x 1. Made here rather than by the driver: on a software rasteriser the driver's mipmap pass
// compiles a shader of its own, which cost the first frame more than 100 ms.
void UploadMipmapped(const unsigned char* pixels, int w, int h) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::vector<unsigned char> above(pixels, pixels + static_cast<size_t>(w) * h * 4), below;
    for (int level = 1; w > 1 || h > 1; ++level) {
        // Halving rounds down, as GL expects of each level; the minifying filter set in Get needs
        // the whole chain down to 1 x 1. A 5 x 3 picture goes to 2 x 1, then 1 x 1.
        int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        below.assign(static_cast<size_t>(nw) * nh * 4, 0);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters once a side has shrunk to 1: both rows are then row 0, counted
            // twice, so the divisor stays 4.
            int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int px, int py) { return above[(static_cast<size_t>(py) * w + px) * 4 + c]; };
                    int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11, where
                    // plain division would give 10.
                    below[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<unsigned char>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The level just made becomes the source of the next. The sampling above uses w as the row
        // width of that source, so w and h must change together with the swap.
        above.swap(below);
        w = nw;
        h = nh;
    }
}

// The average colour in linear light (gamma 2, as the shaders).
glm::vec3 AverageColor(const unsigned char* px, int w, int h) {
    glm::dvec3 sum(0.0);
    size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i) {
        glm::dvec3 c(px[i * 4], px[i * 4 + 1], px[i * 4 + 2]);
        c /= 255.0;
        sum += c * c;
    }
    return n ? glm::vec3(sum / static_cast<double>(n)) : glm::vec3(1.0f);
}
}  // namespace

bool ReadPng(const std::string& path, Picture& out, std::string& error) {
    std::string bytes;
    FileReadResult read = ReadWholeFile(path, kMaxTextureFileBytes, bytes);
    if (!read.Ok()) {
        error = path + (read.status == FileReadStatus::Missing ? ": texture not found" : ": " + read.reason);
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // Reads only the header, so the size limit below is applied before any pixels are allocated.
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
        error = path + ": not a PNG picture this game can read (" + stbi_failure_reason() + ")";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide) {
        error = path + ": " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels; at most " + std::to_string(kMaxTextureSide) + " a side";
        return false;
    }
    // A setting that stb_image keeps between calls, so it has to be in place before the decode.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 forces RGBA output whatever the file holds; n still receives the file's own
    // channel count, so sizes are computed with 4.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels) {
        error = path + ": damaged PNG picture (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

TextureCache::TextureCache(std::string texturesDir, Report report)
    : dir_(std::move(texturesDir)), report_(std::move(report)) {}

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_) {
        // Failed names share the white texture's id; skipping them here leaves it to be deleted
        // once, below.
        if (t.id && t.id != white_.id) glDeleteTextures(1, &t.id);
    }
    if (white_.id) glDeleteTextures(1, &white_.id);
}

bool TextureCache::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/') return false;
    if (name.find("..") != std::string::npos || name.find("//") != std::string::npos) return false;
    for (char c : name) {
        // A dot is not among these characters, so a name carries no extension; Read appends
        // ".png".
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    return true;
}

const TextureInfo& TextureCache::White() {
    if (!white_.id) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_.id);
        glActiveTexture(GL_TEXTURE0);  // uploads go through unit 0, where colour textures live
        glBindTexture(GL_TEXTURE_2D, white_.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // With a single level uploaded, GL's default minifying filter, which wants mipmaps, would
        // leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        white_.middle = glm::vec4(1.0f);
    }
    return white_;
}

void TextureCache::ForgetMissing() {
    // Entries are recognised by the shared white id, so uploaded textures stay. References that
    // Get returned for the erased names become invalid.
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.id == white_.id; });
}

bool TextureCache::Read(const std::string& name, Picture& picture) {
    if (!IsSafeName(name)) {
        if (report_) report_("texture name refused: " + name);
        return false;
    }
    std::string error;
    if (ReadPng(dir_ + "/" + name + ".png", picture, error)) return true;
    if (report_) report_(error);
    return false;
}

glm::vec3 TextureCache::MeanColor(const std::string& name) {
    // This map comes first because it answers for uploaded and failed names alike.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.meanColor;
    if (auto it = meanColors_.find(name); it != meanColors_.end()) return it->second;
    Picture picture;
    if (!Read(name, picture)) return textures_.emplace(name, White()).first->second.meanColor;
    const unsigned char* pixels = picture.pixels.data();
    // The same product as in Get, so the tint doesn't depend on whether the picture was uploaded.
    glm::vec3 mean = AverageColor(pixels, picture.width, picture.height) *
                     DetailGain(pixels, picture.width, picture.height);
    return meanColors_.emplace(name, mean).first->second;
}

const TextureInfo& TextureCache::Get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureInfo info = White();
    Picture picture;
    if (Read(name, picture)) {
        const unsigned char* pixels = picture.pixels.data();
        int w = picture.width, h = picture.height;
        // Clears the white texture's id and middle colour before the picture's own values go in.
        info = {};
        info.width = w;
        info.height = h;
        info.detailGain = DetailGain(pixels, w, h);
        // Uses the gain, so it must follow the line that sets it.
        info.meanColor = AverageColor(pixels, w, h) * info.detailGain;
        info.alpha = AlphaBlocks::Of(pixels, w, h);
        info.middle = MiddleColor(pixels, w, h);
        glGenTextures(1, &info.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, info.id);
        UploadMipmapped(pixels, w, h);
        // Bilinear within the nearest mip level: trilinear costs twice as much on llvmpipe.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // References to unordered_map elements survive later insertions, so the result stays valid
    // until its entry is erased.
    return textures_.emplace(name, info).first->second;
}

}  // namespace ember::gl
