// The render scale: what the command line and the setting accept, and the automatic choice that
// steps down while frames miss their budget, tries a step up after a quiet spell, and waits
// longer after a step up that had to be taken back.
#include "platform/render_scale.h"

#include <gtest/gtest.h>

using namespace ember;

TEST(RenderScale, ChoicesReadFromTextAndSetting) {
    struct Case {
        const char* text;
        bool ok;
        bool automatic;
        float fixed;
    };
    const Case cases[] = {{"auto", true, true, 1},  {"0.75", true, false, 0.75f}, {"60%", true, false, 0.6f},
                          {"1", true, false, 1},    {"0.4", false, false, 0},     {"101%", false, false, 0},
                          {"", false, false, 0},    {"0.7x", false, false, 0},    {"nan", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RenderScaleChoice choice;
        ASSERT_EQ(RenderScaleChoice::Parse(c.text, choice), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(choice.automatic, c.automatic);
        if (!c.automatic) {
            EXPECT_FLOAT_EQ(choice.fixed, c.fixed);
        }
        EXPECT_EQ(RenderScaleChoice::FromSetting(choice.ToSetting()).Text(), choice.Text());
    }
    // What the settings page never writes reads as automatic.
    for (int stored : {0, -5, 20, 150}) EXPECT_TRUE(RenderScaleChoice::FromSetting(stored).automatic) << stored;
}

namespace {
void Frames(AutoRenderScale& a, int count, double ms) {
    for (int i = 0; i < count; ++i) a.NoteFrame(ms, 16.7);
}
}  // namespace

TEST(RenderScale, AutomaticStepsDownOnMissesAndUpAfterAQuietSpell) {
    AutoRenderScale a;
    EXPECT_FLOAT_EQ(a.Scale(), 1.0f);
    Frames(a, AutoRenderScale::kWindow * 5, 16.7);
    EXPECT_FLOAT_EQ(a.Scale(), 1.0f) << "frames on budget keep it";
    // One slow frame in a window is not a miss; a window of them is.
    Frames(a, 1, 100);
    Frames(a, AutoRenderScale::kWindow - 1, 16.7);
    EXPECT_FLOAT_EQ(a.Scale(), 1.0f);
    Frames(a, AutoRenderScale::kWindow * 2, 33);
    EXPECT_LT(a.Scale(), 0.8f);
    const float low = a.Scale();
    Frames(a, AutoRenderScale::kWindow * (AutoRenderScale::kQuietWindows - 1), 16.7);
    EXPECT_FLOAT_EQ(a.Scale(), low) << "not before the quiet spell";
    Frames(a, AutoRenderScale::kWindow, 16.7);
    EXPECT_GT(a.Scale(), low) << "a step up";
    // The step up misses at once: taken back, and the next try waits twice as long.
    Frames(a, AutoRenderScale::kWindow, 33);
    EXPECT_FLOAT_EQ(a.Scale(), low);
    Frames(a, AutoRenderScale::kWindow * (2 * AutoRenderScale::kQuietWindows - 1), 16.7);
    EXPECT_FLOAT_EQ(a.Scale(), low);
    Frames(a, AutoRenderScale::kWindow, 16.7);
    EXPECT_GT(a.Scale(), low);
    // Never below the floor, whatever the frames.
    Frames(a, AutoRenderScale::kWindow * 20, 500);
    EXPECT_FLOAT_EQ(a.Scale(), kMinRenderScale);
}

TEST(RenderScale, ASoftwareRendererKeepsFullScaleWhateverTheFrames) {
    AutoRenderScale a(true);
    EXPECT_FALSE(a.Steps());
    Frames(a, AutoRenderScale::kWindow * 20, 500);
    EXPECT_FLOAT_EQ(a.Scale(), 1.0f);
    EXPECT_EQ(a.Changes(), 0);
}
