#include "frontend/gl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace ember::gl {

namespace {
constexpr unsigned kFirstChar = 32;
constexpr int kCharCount = 224;  // 32..255

const stbtt_packedchar* Chars(const FontAtlas::Baked& b) {
    return reinterpret_cast<const stbtt_packedchar*>(b.packed.data());
}
}  // namespace

std::vector<unsigned> DecodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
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
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

FontAtlas::~FontAtlas() {
    for (auto& [size, b] : sizes_) {
        if (b.texture) glDeleteTextures(1, &b.texture);
    }
}

bool FontAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_shared<stbtt_fontinfo>();
    if (fontData_.empty() || !stbtt_InitFont(info.get(), fontData_.data(), 0)) {
        fontData_.clear();
        return false;
    }
    info_ = info;
    return true;
}

const FontAtlas::Baked& FontAtlas::ForSize(int px) {
    px = std::clamp(px, 6, 256);
    auto it = sizes_.find(px);
    if (it != sizes_.end()) return it->second;
    Baked b;
    auto* info = static_cast<stbtt_fontinfo*>(info_.get());
    b.packed.resize(sizeof(stbtt_packedchar) * kCharCount);
    // The smallest atlas the 224 glyphs fit in, tried from a guess a little under their area
    // (an average glyph's box is about half the size's square) and grown a side at a time: the
    // buttons' sizes fit 512 x 256 where a square took 512 x 512 (on a software renderer every
    // atlas byte is process memory).
    int width = 64, height = 64;
    while (static_cast<float>(width) * height < px * px * kCharCount * 0.4f && width < 4096) {
        (height < width ? height : width) *= 2;
    }
    std::vector<unsigned char> pixels;
    for (;;) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pc{};
        stbtt_PackBegin(&pc, pixels.data(), width, height, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pc, 1, 1);
        int ok = stbtt_PackFontRange(&pc, fontData_.data(), 0, static_cast<float>(px), kFirstChar,
                                     kCharCount, reinterpret_cast<stbtt_packedchar*>(b.packed.data()));
        stbtt_PackEnd(&pc);
        if (ok || height >= 4096) break;
        (height < width ? height : width) *= 2;
    }
    b.atlasWidth = width;
    b.atlasHeight = height;
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    b.ascent = ascent * scale;
    b.descent = descent * scale;
    b.lineGap = gap * scale;
    glGenTextures(1, &b.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    SetLinearClamped();
    return sizes_.emplace(px, std::move(b)).first->second;
}

float FontAtlas::Ascent(int px) { return ForSize(px).ascent; }

float FontAtlas::LineHeight(int px) {
    const Baked& b = ForSize(px);
    return b.ascent - b.descent + b.lineGap;
}

GLuint FontAtlas::Texture(int px) { return ForSize(px).texture; }

float FontAtlas::MeasureWidth(const std::string& line, int px) {
    const Baked& b = ForSize(px);
    float w = 0;
    for (unsigned cp : DecodeUtf8(line)) {
        if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = '?';
        w += Chars(b)[cp - kFirstChar].xadvance;
    }
    return w;
}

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

void FontAtlas::LayoutLine(const std::string& line, int px, std::vector<GlyphQuad>& out) {
    const Baked& b = ForSize(px);
    float x = 0, y = 0;
    for (unsigned cp : DecodeUtf8(line)) {
        if (cp < kFirstChar || cp >= kFirstChar + kCharCount) cp = '?';
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(Chars(b), b.atlasWidth, b.atlasHeight, static_cast<int>(cp - kFirstChar), &x,
                            &y, &q, 1);
        if (q.x1 > q.x0) {
            // stb lays out with y down; the UI has y up.
            out.push_back({q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0});
        }
    }
}

}  // namespace ember::gl
