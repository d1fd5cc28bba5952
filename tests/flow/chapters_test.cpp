/*
 * Checks how the chapter list is read and how its chapters are laid over the levels that exist.
 * ParseChapters turns text into places and titles, or reports one error with the file's name.
 * ChaptersInUse and SpanOfChapter then work from that list and a level count, so the same chapters
 * can be full, partly filled or empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/chapters.h"

using namespace ember;

TEST(Chapters, ReadsPlacesAndTitlesSkippingCommentsAndBlankLines) {
    std::vector<Chapter> out;
    std::string error;
    // The text mixes a CRLF ending, a tab separator, trailing spaces and a last line with no
    // newline; none of these may end up in a title.
    ASSERT_TRUE(ParseChapters("# places, titles\n\n1 Slides and gaps\r\n11\tWater barrels  \n21 One-way", "c.list",
                              out, error))
        << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].firstPlace, 1);
    EXPECT_EQ(out[0].title, "Slides and gaps");
    EXPECT_EQ(out[1].firstPlace, 11);
    EXPECT_EQ(out[1].title, "Water barrels");
    EXPECT_EQ(out[2].title, "One-way");
}

TEST(Chapters, ABadLineNamesTheFileAndTheLineAndKeepsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 A\nB has no place\n", "c.list line 2: expected the place of the chapter's first level, then its title"},
        {"1 A\n# note\n11\n", "c.list line 3: the chapter beginning at 11 has no title"},
        {"3 A\n", "c.list line 1: the first chapter must begin at 1"},
        {"1 A\n11 B\n11 C\n", "c.list line 3: chapter places must rise: 11 follows 11"},
        {"1 A\n12x B\n", "c.list line 2: expected a space after the place 12"},
        {"1 A\n999999 B\n", "c.list line 2: the place 999999 is too large"},
        {"# only a comment\n", "c.list: no chapters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so a failed parse that cleared or extended the caller's list would
        // show.
        std::vector<Chapter> out{{1, "kept?"}};
        std::string error;
        EXPECT_FALSE(ParseChapters(c.text, "c.list", out, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].title, "kept?");
    }
}

// Six chapters of ten over 16 levels today: two chapters hold levels, the second only six.
TEST(Chapters, SpansFollowTheLevelsThereAre) {
    // Places count from 1 but spans from 0, with the end excluded: chapter "b" at place 11 starts
    // at index 10 and is cut to 16 by the level count, leaving six levels.
    std::vector<Chapter> six{{1, "a"}, {11, "b"}, {21, "c"}, {31, "d"}, {41, "e"}, {51, "f"}};
    EXPECT_EQ(ChaptersInUse(six, 16), 2);
    EXPECT_EQ(ChaptersInUse(six, 60), 6);
    EXPECT_EQ(SpanOfChapter(six, 0, 16).Count(), 10);
    EXPECT_EQ(SpanOfChapter(six, 1, 16).first, 10);
    EXPECT_EQ(SpanOfChapter(six, 1, 16).end, 16);
    EXPECT_EQ(SpanOfChapter(six, 2, 16).Count(), 0);
    EXPECT_EQ(SpanOfChapter(six, 5, 60).end, 60);
}

TEST(Chapters, TheShippedListReads) {
    std::ifstream file(std::string(EMBERPATH_CONTENT_DIR) + "/chapters.list");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<Chapter> out;
    std::string error;
    EXPECT_TRUE(ParseChapters(text.str(), "chapters.list", out, error)) << error;
    EXPECT_GE(out.size(), 2u);
}
