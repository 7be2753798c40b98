// Colour harmony generators: new colours for a list of colours, from the list itself or by
// comparison with a palette. Each returns one colour per input colour, in the input's order.
#pragma once

#include <QColor>
#include <QVector>

// The same numbers serve as dialog button ids, settings values and applyColorHarmony arguments.
enum CColorHarmonyScheme
{
    mapToClosestPaletteColor = 0,
    harmonizeColors = 1,
    harmonizeByColorRules = 2,
    harmonizeColorsWithPalette = 3,
    harmonizeByColorWithPaletteSemblance = 4,
    harmonizeByColorWithPaletteSemblanceLumem = 5,
    harmonizeByColorWithPaletteRGB = 6,
};

enum CColorHarmonyRule
{
    Analogous = 0,     // hue + 30 degrees
    Complementary = 1, // hue + 180 degrees
    Triadic = 2,       // hue + 120 degrees
};

enum CColorHarmonyLumaVariant
{
    Lumem1 = 0,
    Lumem2 = 1,
};

QVector<QColor> harmonyBlendTowardMean(const QVector<QColor>& colors);
QVector<QColor> harmonyByColorRule(const QVector<QColor>& colors, int rule);
QVector<QColor> harmonyBlendTowardPalette(const QVector<QColor>& colors,
                                          const QVector<QColor>& palette);
QVector<QColor> harmonyMapToClosestPaletteColor(const QVector<QColor>& colors,
                                                const QVector<QColor>& palette);
QVector<QColor> harmonyPaletteSemblance(const QVector<QColor>& colors,
                                        const QVector<QColor>& palette);
QVector<QColor> harmonyPaletteSemblanceLuma1(const QVector<QColor>& colors,
                                             const QVector<QColor>& palette);
QVector<QColor> harmonyPaletteSemblanceLuma2(const QVector<QColor>& colors,
                                             const QVector<QColor>& palette);
QVector<QColor> harmonyPaletteRgb(const QVector<QColor>& colors, const QVector<QColor>& palette);
