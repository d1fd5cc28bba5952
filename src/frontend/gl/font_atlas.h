// Text through stb_truetype. Glyphs are baked for each pixel size that is asked for (rounded to
// whole pixels), so text is drawn at its real size and stays sharp at any window size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/gl_api.h"

namespace ember::gl {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y up, relative to the pen on the baseline
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    // Reads the font file; false when it cannot be read or parsed.
    bool Load(const std::string& ttfPath);
    bool IsLoaded() const { return !fontData_.empty(); }
    ~FontAtlas();

    struct Baked;
    // The glyphs of one pixel size (Latin-1), baked on first use.
    const Baked& ForSize(int pixelHeight);

    // Splits `text` (UTF-8) into lines that fit `maxWidth` (<= 0: no wrapping).
    std::vector<std::string> WrapLines(const std::string& text, int pixelHeight, float maxWidth);
    float MeasureWidth(const std::string& line, int pixelHeight);
    // Quads of one line, pen starting at x 0 on the baseline.
    void LayoutLine(const std::string& line, int pixelHeight, std::vector<GlyphQuad>& out);
    float Ascent(int pixelHeight);
    float LineHeight(int pixelHeight);
    GLuint Texture(int pixelHeight);

    struct Baked {
        GLuint texture = 0;
        int atlasWidth = 0, atlasHeight = 0;
        std::vector<unsigned char> packed;  // stbtt_packedchar[224], kept opaque here
        float ascent = 0, descent = 0, lineGap = 0;
    };

private:
    std::vector<unsigned char> fontData_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo
    std::map<int, Baked> sizes_;
};

// UTF-8 to code points; bytes that do not decode become '?'.
std::vector<unsigned> DecodeUtf8(const std::string& text);

}  // namespace ember::gl
