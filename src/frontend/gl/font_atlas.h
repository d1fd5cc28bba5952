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
    // Opens the font file; false when it cannot be read or parsed.
    bool Load(const std::string& ttfPath);
    bool IsLoaded() const { return fontSize_ > 0; }
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    struct Baked;
    // The metrics of one pixel size (Latin-1), made on first use.
    const Baked& ForSize(int pixelHeight);

    // Splits `text` (UTF-8) into lines that fit `maxWidth` (<= 0: no wrapping).
    std::vector<std::string> WrapLines(const std::string& text, int pixelHeight, float maxWidth);
    float MeasureWidth(const std::string& line, int pixelHeight);
    // Quads of one line, pen starting at x 0 on the baseline; glyphs not in the atlas yet (see
    // Texture) only advance the pen.
    void LayoutLine(const std::string& line, int pixelHeight, std::vector<GlyphQuad>& out);
    float Ascent(int pixelHeight);
    float LineHeight(int pixelHeight);
    // False when drawing `text` at this size needs glyphs its atlas lacks.
    bool HasGlyphs(const std::string& text, int pixelHeight);
    // The size's atlas with every glyph of `text` in it. An atlas holds only the glyphs drawn at
    // its size so far (a title's few letters, not all 224 of Latin-1); a new one bakes the atlas
    // again under a new texture, and the old texture goes.
    GLuint Texture(int pixelHeight, const std::string& text);

    struct Baked {
        GLuint texture = 0;
        int atlasWidth = 0, atlasHeight = 0;
        std::vector<unsigned char> packed;  // stbtt_packedchar[224], kept opaque here
        std::vector<bool> inAtlas;          // by glyph, from the first character
        float ascent = 0, descent = 0, lineGap = 0;
    };

private:
    void Bake(int pixelHeight, Baked& b);
    void CloseFile();

    // The font file, mapped read-only where the system can (only the pages of the glyphs read
    // become memory), else read whole.
    const unsigned char* fontBytes_ = nullptr;
    size_t fontSize_ = 0;
    std::vector<unsigned char> fontData_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo
    std::map<int, Baked> sizes_;
};

// UTF-8 to code points; bytes that do not decode become '?'.
std::vector<unsigned> DecodeUtf8(const std::string& text);

}  // namespace ember::gl
