/*
 * Checks the colour arithmetic of the harmonies without any widget: colours go in as a list, with
 * a palette where the method needs one, and come back as a list in the same order. Hues are
 * degrees on a circle, so several cases are chosen to cross 0.
 */
#include "colour/ColorHarmony.h"

#include <gtest/gtest.h>

namespace {

QColor hsl(int h, int s, int l)
{
    return QColor::fromHsl(h, s, l);
}

int hueOf(const QColor& c)
{
    return c.hslHue();
}

} // namespace

TEST(ColourHarmony, ColourRulesTurnHuesAndKeepGreysGrey)
{
    // Grey has no hue to turn, so it must come back unchanged instead of gaining a colour.
    const QVector<QColor> result =
        harmonyByColorRule({QColor(255, 0, 0), QColor(128, 128, 128)}, Complementary);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(hueOf(result[0]), 180); // cyan
    EXPECT_EQ(result[0].hslSaturation(), 255);
    EXPECT_EQ(result[1].rgb(), QColor(128, 128, 128).rgb());
    // Triadic adds 120: 100 becomes 220. Analogous adds 30: 350 becomes 380, which wraps to 20.
    EXPECT_EQ(hueOf(harmonyByColorRule({hsl(100, 200, 100)}, Triadic)[0]), 220);
    EXPECT_EQ(hueOf(harmonyByColorRule({hsl(350, 200, 100)}, Analogous)[0]), 20);
}

TEST(ColourHarmony, SemblanceMovesATenthOfTheShorterWayRound)
{
    // From 350 to 10 the shorter way is +20, and a tenth of it gives 352. From 359 to 5 it is +6,
    // giving 359.6, which rounds to 360 and wraps to 0.
    const struct
    {
        QVector<QColor> (*generator)(const QVector<QColor>&, const QVector<QColor>&);
        int hue;
        int paletteHue;
        int expected;
    } cases[] = {
        {harmonyPaletteSemblance, 350, 10, 352},      {harmonyPaletteSemblance, 5, 355, 4},
        {harmonyPaletteSemblanceLuma1, 359, 5, 0},    {harmonyPaletteSemblanceLuma1, 0, 353, 359},
        {harmonyPaletteSemblanceLuma2, 350, 10, 352},
    };
    for (const auto& c : cases) {
        const QVector<QColor> result =
            c.generator({hsl(c.hue, 200, 120)}, {hsl(c.paletteHue, 200, 120)});
        ASSERT_EQ(result.size(), 1);
        EXPECT_EQ(hueOf(result[0]), c.expected) << c.hue << " toward " << c.paletteHue;
    }
    // The second variant never changes lightness.
    EXPECT_EQ(harmonyPaletteSemblanceLuma2({hsl(10, 100, 40)}, {hsl(20, 100, 240)})[0].lightness(),
              40);
}

TEST(ColourHarmony, PaletteGeneratorsNeedAPaletteAndKeepTheInputOrder)
{
    const QVector<QColor> colours{QColor(10, 20, 30), QColor(200, 100, 0)};
    EXPECT_TRUE(harmonyPaletteRgb(colours, {}).isEmpty());
    EXPECT_TRUE(harmonyMapToClosestPaletteColor(colours, {}).isEmpty());

    const QVector<QColor> palette{QColor(0, 0, 0, 100), QColor(255, 255, 255)};
    const QVector<QColor> mapped = harmonyMapToClosestPaletteColor(colours, palette);
    EXPECT_EQ(mapped[0], palette[0]); // the palette's own colour, alpha included
    const QVector<QColor> rgb = harmonyPaletteRgb(colours, palette);
    // Nine tenths of the input and one tenth of the nearer entry, here black: 10, 20, 30 become 9,
    // 18, 27. The palette's alpha of 100 is not taken over.
    EXPECT_EQ(rgb[0], QColor(9, 18, 27, 255));
    EXPECT_EQ(rgb[1], QColor(180, 90, 0, 255)); // black is nearer

    // Equal distances: the first entry wins.
    const QVector<QColor> tie{hsl(10, 100, 100), hsl(30, 100, 100)};
    EXPECT_EQ(harmonyMapToClosestPaletteColor({hsl(20, 100, 100)}, tie)[0], tie[0]);
}

TEST(ColourHarmony, BlendingTowardTheMeanIsAPlainAverage)
{
    // A single colour is its own mean and stays as it is.
    EXPECT_EQ(harmonyBlendTowardMean({hsl(120, 200, 100)})[0], hsl(120, 200, 100));
    const QVector<QColor> blended = harmonyBlendTowardMean({hsl(350, 100, 100), hsl(10, 100, 100)});
    EXPECT_EQ(hueOf(blended[0]), 265); // (350 + 180) / 2: the mean of 350 and 10 is 180
    EXPECT_EQ(blended[0].alpha(), 255);
}
