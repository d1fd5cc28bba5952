/*
 * Turns the text of the chapter list into rising start places with titles, then works out which
 * levels fall under each. Parsing builds a local list and hands it over only when the whole text
 * is good, so loading can fall back to a single chapter called "Levels". The span functions take
 * the level count as an argument, so the list may name places beyond the levels that exist.
 */
#include "flow/chapters.h"

#include <algorithm>
#include <cctype>

#include "platform/content.h"
#include "platform/file_read.h"

namespace ember {

namespace {

constexpr const char* kChaptersFile = "chapters.list";
constexpr int kMostLevels = 10000;

// Strips '\r' as well, so a file with Windows line ends reads the same; a line of blanks alone
// becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool ParseChapters(const std::string& aText, const std::string& aFileName,
                   std::vector<Chapter>& aOut, std::string& aError) {
    std::vector<Chapter> chapters;
    size_t pos = 0;
    int lineNumber = 0;
    // The last line may lack a newline: `pos` then becomes size + 1, which ends the loop. Text
    // ending in a newline gives one more empty line, which is skipped.
    while (pos <= aText.size()) {
        size_t nl = aText.find('\n', pos);
        std::string line = Trim(aText.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? aText.size() + 1 : nl + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            aError = aFileName + " line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        if (digits == 0) return fail("expected the place of the chapter's first level, then its title");
        // Checked before std::stoi, which throws on a number too big for int. Leading zeros count
        // as digits, so "000001" is refused too.
        if (digits > 5) return fail("the place " + line.substr(0, digits) + " is too large");
        int place = std::stoi(line.substr(0, digits));
        std::string title = Trim(line.substr(digits));
        if (digits < line.size() && line[digits] != ' ' && line[digits] != '\t')
            return fail("expected a space after the place " + line.substr(0, digits));
        if (title.empty()) return fail("the chapter beginning at " + std::to_string(place) + " has no title");
        if (place < 1 || place > kMostLevels) return fail("the place must be from 1 to " + std::to_string(kMostLevels));
        if (chapters.empty() && place != 1) return fail("the first chapter must begin at 1");
        // Equal places are refused as well, so no chapter is empty because the next one begins at
        // the same level.
        if (!chapters.empty() && place <= chapters.back().firstPlace)
            return fail("chapter places must rise: " + std::to_string(place) + " follows " +
                        std::to_string(chapters.back().firstPlace));
        chapters.push_back({place, title});
    }
    if (chapters.empty()) {
        aError = aFileName + ": no chapters";
        return false;
    }
    aOut = std::move(chapters);
    return true;
}

std::vector<Chapter> LoadChapters(const ContentLibrary& aContent, std::string& aError) {
    std::vector<Chapter> fallback{{1, "Levels"}};
    FileReadStatus status{};
    std::string readError;
    std::string text = aContent.ReadFile(kChaptersFile, readError, &status);
    if (!readError.empty()) {
        // A missing file leaves `aError` as the caller passed it.
        if (status != FileReadStatus::Missing) aError = readError;
        return fallback;
    }
    std::vector<Chapter> chapters;
    if (!ParseChapters(text, std::string("content/") + kChaptersFile, chapters, aError)) return fallback;
    return chapters;
}

// With places 1, 11, 21 and 15 levels, index 1 gives [10, 15) and index 2 gives [15, 15), which is
// empty. `aLevelCount` must not be negative, since std::clamp needs its bounds in order.
ChapterSpan SpanOfChapter(const std::vector<Chapter>& aChapters, int aIndex, int aLevelCount) {
    if (aIndex < 0 || aIndex >= static_cast<int>(aChapters.size())) return {};
    auto clamp = [&](int v) { return std::clamp(v, 0, aLevelCount); };
    int first = clamp(aChapters[aIndex].firstPlace - 1);
    int end = aIndex + 1 < static_cast<int>(aChapters.size())
                  ? clamp(aChapters[aIndex + 1].firstPlace - 1)
                  : aLevelCount;
    return {first, std::max(first, end)};
}

// Counts up to the last chapter with levels. As parsed places rise from 1, the chapters in use are
// the first n of the list.
int ChaptersInUse(const std::vector<Chapter>& aChapters, int aLevelCount) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(aChapters.size()); ++i)
        if (SpanOfChapter(aChapters, i, aLevelCount).Count() > 0) n = i + 1;
    return n;
}

}  // namespace ember
