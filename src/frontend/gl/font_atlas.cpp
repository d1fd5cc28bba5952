/*
 * Draws font glyphs into one texture per pixel size and supplies the measurements and quads for
 * setting text with them. Load opens the font file, ForSize creates a size's metrics without any
 * glyph images, and Texture adds the glyphs a text needs, rebuilding that size's atlas when some
 * are missing. Call Texture for a text before LayoutLine, since the quads take their texture
 * coordinates from the current atlas. A later rebuild may move glyphs, so quads laid out earlier
 * for that size no longer fit.
 */
#include "frontend/gl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace ember::gl {

namespace {
constexpr unsigned kFirstChar = 32;
constexpr int kCharCount = 224;  // 32..255

// The glyph records are kept as raw bytes in Baked; this views them as stb's type, one record per
// character starting at kFirstChar.
const stbtt_packedchar* Chars(const FontAtlas::Baked& b) {
    return reinterpret_cast<const stbtt_packedchar*>(b.packed.data());
}

// The glyph a code point is drawn with, from the first character; '?' for what the atlas lacks.
int GlyphIndex(unsigned cp) {
    // For example 233 (é) gives index 201, while the euro sign, 8364, lies outside the range and
    // becomes '?', index 31.
    if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = '?';
    return static_cast<int>(cp - kFirstChar);
}
}  // namespace

std::vector<unsigned> DecodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character. For C3 A9, extra is 1, the mask 0x1f leaves 3, and (3 << 6) |
        // 0x29 gives 233, é.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        unsigned cp = extra == 0 ? c : (c & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : '?');
        // After a broken sequence only the lead byte is skipped, so C3 followed by 'A' yields '?'
        // and then 'A' instead of swallowing the letter.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Deletes textures, so the GL context must still be current when the atlas is destroyed.
FontAtlas::~FontAtlas() {
    for (auto& [size, b] : sizes_) {
        if (b.texture) glDeleteTextures(1, &b.texture);
    }
    CloseFile();
}

void FontAtlas::CloseFile() {
#ifndef __EMSCRIPTEN__
    // Bytes without a filled fontData_ came from mmap and must be unmapped. The test has to come
    // before the clear below, which would make a heap copy look like a mapping.
    if (fontData_.empty() && fontBytes_) munmap(const_cast<unsigned char*>(fontBytes_), fontSize_);
#endif
    fontData_.clear();
    fontBytes_ = nullptr;
    fontSize_ = 0;
    info_.reset();
}

bool FontAtlas::Load(const std::string& path) {
    CloseFile();
#ifndef __EMSCRIPTEN__
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // An empty file cannot be mapped, hence the size check. If any step here fails, the file is
    // read into memory below instead.
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            fontBytes_ = static_cast<const unsigned char*>(mapped);
            fontSize_ = static_cast<size_t>(st.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) close(fd);
#endif
    if (!fontBytes_) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fontBytes_ = fontData_.data();
        fontSize_ = fontData_.size();
    }
    auto info = std::make_shared<stbtt_fontinfo>();
    if (fontSize_ == 0 || !stbtt_InitFont(info.get(), fontBytes_, 0)) {
        CloseFile();
        return false;
    }
    // The font info points into fontBytes_, so the two must live and be dropped together, as
    // CloseFile does.
    info_ = info;
    return true;
}

// Needs a loaded font. Sizes are clamped to 6..256 and cached under the clamped value, so requests
// for 300 and 256 share one entry.
const FontAtlas::Baked& FontAtlas::ForSize(int px) {
    px = std::clamp(px, 6, 256);
    auto it = sizes_.find(px);
    if (it != sizes_.end()) return it->second;
    Baked b;
    auto* info = static_cast<stbtt_fontinfo*>(info_.get());
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    b.ascent = ascent * scale;
    b.descent = descent * scale;
    b.lineGap = gap * scale;
    // Every glyph's advance, as the packer gives it, so that text is measured alike whether its
    // glyphs are in the atlas yet or not.
    b.packed.assign(sizeof(stbtt_packedchar) * kCharCount, 0);
    auto* chars = reinterpret_cast<stbtt_packedchar*>(b.packed.data());
    for (int i = 0; i < kCharCount; ++i) {
        int advance, lsb;
        stbtt_GetCodepointHMetrics(info, static_cast<int>(kFirstChar) + i, &advance, &lsb);
        chars[i].xadvance = scale * advance;
    }
    b.inAtlas.assign(kCharCount, false);
    return sizes_.emplace(px, std::move(b)).first->second;
}

// Packs every glyph flagged in inAtlas again from the start, so the caller sets the flags first.
void FontAtlas::Bake(int px, Baked& b) {
    std::vector<int> codepoints;
    for (int i = 0; i < kCharCount; ++i) {
        if (b.inAtlas[static_cast<size_t>(i)]) codepoints.push_back(static_cast<int>(kFirstChar) + i);
    }
    const int count = static_cast<int>(codepoints.size());
    std::vector<stbtt_packedchar> baked(codepoints.size());
    // The smallest atlas the glyphs fit in, tried from a guess a little under their area (an
    // average glyph's box is about half the size's square) and grown a side at a time: the
    // buttons' sizes fit 512 x 256 where a square took 512 x 512 (on a software renderer every
    // atlas byte is process memory).
    int width = 64, height = 64;
    // For 60 glyphs at 24 px the estimate is 24 * 24 * 60 * 0.4 = 13824 pixels: 64 x 64 grows to
    // 128 x 64 and then to 128 x 128, which is enough.
    while (static_cast<float>(width) * height < px * px * count * 0.4f && width < 4096) {
        (height < width ? height : width) *= 2;
    }
    std::vector<unsigned char> pixels;
    for (;;) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pc{};
        // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
        stbtt_PackBegin(&pc, pixels.data(), width, height, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(px);
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = count;
        range.chardata_for_range = baked.data();
        int ok = stbtt_PackFontRanges(&pc, fontBytes_, 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok || height >= 4096) break;
        (height < width ? height : width) *= 2;
    }
    auto* chars = reinterpret_cast<stbtt_packedchar*>(b.packed.data());
    for (int k = 0; k < count; ++k) chars[codepoints[static_cast<size_t>(k)] - kFirstChar] = baked[static_cast<size_t>(k)];
    b.atlasWidth = width;
    b.atlasHeight = height;
    GLuint old = b.texture;
    // The new texture is created while the old one still exists, so its name is sure to differ
    // from the old one.
    glGenTextures(1, &b.texture);
    if (old) glDeleteTextures(1, &old);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // Rows of one-byte pixels are uploaded tightly packed; afterwards GL's default alignment of 4
    // is restored.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    SetLinearClamped();
}

bool FontAtlas::HasGlyphs(const std::string& text, int px) {
    const Baked& b = ForSize(px);
    for (unsigned cp : DecodeUtf8(text)) {
        // A newline is skipped because it is never drawn; GlyphIndex would turn it into '?'.
        if (cp != '\n' && !b.inAtlas[static_cast<size_t>(GlyphIndex(cp))]) return false;
    }
    return true;
}

GLuint FontAtlas::Texture(int px, const std::string& text) {
    ForSize(px);
    // Must clamp exactly as ForSize does, or the entry just made would not be found.
    Baked& b = sizes_.find(std::clamp(px, 6, 256))->second;
    bool missing = false;
    for (unsigned cp : DecodeUtf8(text)) {
        size_t glyph = static_cast<size_t>(GlyphIndex(cp));
        if (cp == '\n' || b.inAtlas[glyph]) continue;
        // Flagging at once makes a repeated character count only once, and all missing glyphs
        // share a single bake after the loop.
        b.inAtlas[glyph] = true;
        missing = true;
    }
    if (missing) Bake(std::clamp(px, 6, 256), b);
    return b.texture;
}

float FontAtlas::Ascent(int px) { return ForSize(px).ascent; }

float FontAtlas::LineHeight(int px) {
    const Baked& b = ForSize(px);
    // stb gives the descent as a negative number, so subtracting it adds: 18 - (-5) + 2 = 25.
    return b.ascent - b.descent + b.lineGap;
}

float FontAtlas::MeasureWidth(const std::string& line, int px) {
    const Baked& b = ForSize(px);
    float w = 0;
    for (unsigned cp : DecodeUtf8(line)) w += Chars(b)[GlyphIndex(cp)].xadvance;
    return w;
}

// Breaks at newlines first, then fills each line word by word. A word wider than maxWidth keeps a
// line to itself uncut, an empty paragraph gives an empty line, and a maxWidth of 0 or less turns
// wrapping off.
std::vector<std::string> FontAtlas::WrapLines(const std::string& text, int px, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            std::string current;
            size_t pos = 0;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                std::string attempt = current.empty() ? word : current + " " + word;
                if (!current.empty() && MeasureWidth(attempt, px) > maxWidth) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = attempt;
                }
                if (sp == std::string::npos) break;
                pos = sp + 1;
            }
            lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Places the quads relative to a pen starting at 0 on the baseline. Glyphs without a box, such as
// the space, add no quad but still move the pen.
void FontAtlas::LayoutLine(const std::string& line, int px, std::vector<GlyphQuad>& out) {
    const Baked& b = ForSize(px);
    float x = 0, y = 0;
    for (unsigned cp : DecodeUtf8(line)) {
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(Chars(b), b.atlasWidth, b.atlasHeight, GlyphIndex(cp), &x, &y, &q, 1);
        if (q.x1 > q.x0) {
            // stb lays out with y down; the UI has y up.
            out.push_back({q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0});
        }
    }
}

}  // namespace ember::gl
