// The chapters of the level set (content/chapters.list): where each begins among the levels
// after the tutorial, and its title. The level selection groups its buttons by them.
#pragma once

#include <string>
#include <vector>

namespace ember {

class ContentLibrary;

struct Chapter {
    int firstPlace = 1;  // 1-based place of its first level among the levels after the tutorial
    std::string title;
};

// Reads the file's text: one chapter a line, "<place> <title>"; blank lines and lines starting
// with '#' are skipped. Places must rise from 1. On a bad line nothing is kept and `aError`
// names the file and the line.
bool ParseChapters(const std::string& aText, const std::string& aFileName,
                   std::vector<Chapter>& aOut, std::string& aError);

// content/chapters.list through the content library. A missing file reads as one untitled
// chapter holding every level; a bad one also does, with `aError` saying why.
std::vector<Chapter> LoadChapters(const ContentLibrary& aContent, std::string& aError);

// A chapter's levels: [first, end) as 0-based indices into `aLevelCount` levels; chapters that
// begin past the last level hold none.
struct ChapterSpan {
    int first = 0;
    int end = 0;
    int Count() const { return end - first; }
};
ChapterSpan SpanOfChapter(const std::vector<Chapter>& aChapters, int aIndex, int aLevelCount);

// The chapters that hold at least one of `aLevelCount` levels.
int ChaptersInUse(const std::vector<Chapter>& aChapters, int aLevelCount);

}  // namespace ember
