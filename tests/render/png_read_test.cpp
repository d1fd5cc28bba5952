// Pictures from outside: damaged, of a kind the game does not read, or claiming a huge size.
// Each says what is wrong with it; none is decoded past its header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/gl/texture_cache.h"
#include "support/files.h"

using namespace ember;

namespace {

std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG signature and header for w x h RGBA, then whatever follows.
std::string PngHeader(uint32_t w, uint32_t h, const std::string& rest) {
    std::string ihdr = Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + ihdr + Be32(0) + rest;
}

}  // namespace

TEST(PngRead, BadPicturesSayWhatIsWrong) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"claims 8000 x 8000", PngHeader(8000, 8000, Be32(0) + "IEND" + Be32(0)), "8000 x 8000 pixels"},
        {"damaged after its header", PngHeader(4, 4, Be32(5) + "IDAT" + "junk!" + Be32(0)),
         "damaged PNG picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG picture this game can read"},
        {"empty", "", "not a PNG picture this game can read"},
    };
    std::string dir = testing_support::TempDir("png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir + "/picture.png";
        std::ofstream(path, std::ios::binary) << c.bytes;
        gl::Picture picture;
        std::string error;
        EXPECT_FALSE(gl::ReadPng(path, picture, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    gl::Picture picture;
    std::string error;
    EXPECT_FALSE(gl::ReadPng(dir + "/none.png", picture, error));
    EXPECT_NE(error.find("texture not found"), std::string::npos) << error;
    EXPECT_FALSE(gl::ReadPng(dir, picture, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
    // A real one reads.
    std::string real = std::string(EMBERPATH_SOURCE_DIR) + "/content/textures/";
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        if (entry.path().extension() != ".png") continue;
        EXPECT_TRUE(gl::ReadPng(entry.path().string(), picture, error)) << error;
        EXPECT_EQ(picture.pixels.size(), static_cast<size_t>(picture.width) * picture.height * 4);
        break;
    }
}
