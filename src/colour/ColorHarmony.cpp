/*
 * Builds new colour lists by moving colours through HSL or RGB space. Colours become integer hue,
 * saturation and lightness, are shifted, blended or pulled a tenth of the way toward a target, and
 * are rebuilt as opaque colours. The palette functions either blend toward the palette's mean or
 * first find the nearest entry for each colour; the distance measure, the rounding and the
 * channels moved are what set them apart. Nothing is shared between calls, and an empty palette
 * gives an empty result.
 */
#include "colour/ColorHarmony.h"

#include <cfloat>
#include <cmath>

namespace {

struct Hsl
{
    int h, s, l;
};

// Qt gives hue as 0 to 359, or -1 for a colour without hue, and saturation and lightness as 0 to
// 255.
Hsl hslOf(const QColor& c)
{
    int h, s, l;
    c.getHsl(&h, &s, &l);
    return {h, s, l};
}

// Saturation and lightness are clamped here but hue is not, so callers must bring it into the
// circle first. The alpha of the source colour is dropped.
QColor opaqueHsl(int h, int s, int l)
{
    return QColor::fromHsl(h, qBound(0, s, 255), qBound(0, l, 255), 255);
}

// The hue difference taken the shorter way round the circle.
int shortHueDifference(int h, int ph)
{
    // Hues 350 and 10 differ by 340 as numbers, which becomes 20; the result is at most 180.
    const int d = std::abs(h - ph);
    return d > 180 ? 360 - d : d;
}

struct MeanHsl
{
    double h = 0, s = 0, l = 0;
};

// Each channel, hue included, is averaged as a plain number: hues 10 and 50 give 30. The early
// return for an empty list avoids dividing by zero.
MeanHsl meanOf(const QVector<QColor>& colors)
{
    MeanHsl mean;
    if (colors.isEmpty())
        return mean;
    for (const QColor& c : colors) {
        const Hsl v = hslOf(c);
        mean.h += v.h;
        mean.s += v.s;
        mean.l += v.l;
    }
    const double n = colors.size();
    mean.h /= n;
    mean.s /= n;
    mean.l /= n;
    return mean;
}

// The first palette entry of strictly smallest distance.
template <typename Distance>
int nearestIndex(const QColor& color, const QVector<QColor>& palette, Distance distance)
{
    double best = DBL_MAX;
    // Stays -1 when the palette is empty, so callers must rule that out before indexing with the
    // result.
    int index = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const double d = distance(color, palette[i]);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

// All three channels weigh the same. The sum of squares is at most 180² + 2 · 255² = 162450, well
// within an int.
double integerHslDistance(const QColor& a, const QColor& b)
{
    const Hsl x = hslOf(a), y = hslOf(b);
    const int d = shortHueDifference(x.h, y.h);
    return std::sqrt(double(d * d + (x.s - y.s) * (x.s - y.s) + (x.l - y.l) * (x.l - y.l)));
}

// Lightness is left out, so a light and a dark entry of equal hue and saturation tie and the
// earlier one wins.
double hueSaturationDistance(const QColor& a, const QColor& b)
{
    const Hsl x = hslOf(a), y = hslOf(b);
    const double d = shortHueDifference(x.h, y.h);
    return std::sqrt(d * d + double(x.s - y.s) * double(x.s - y.s));
}

int roundedHue(double h)
{
    if (h < 0)
        h += 360;
    else if (h >= 360)
        h -= 360;
    const int rounded = int(h + 0.5);
    return rounded == 360 ? 0 : rounded;
}

// The signed way from one hue to another along the shorter arc: 350 to 10 is -340, which becomes
// +20.
double hueStep(int from, int to)
{
    int delta = to - from;
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    return delta;
}

template <typename Step>
QVector<QColor> eachWithNearest(const QVector<QColor>& colors, const QVector<QColor>& palette,
                                double (*distance)(const QColor&, const QColor&), Step step)
{
    QVector<QColor> result;
    // This check keeps nearestIndex from returning -1 as an index below.
    if (palette.isEmpty())
        return result;
    for (const QColor& c : colors)
        result.append(step(c, palette[nearestIndex(c, palette, distance)]));
    return result;
}

} // namespace

QVector<QColor> harmonyBlendTowardMean(const QVector<QColor>& colors)
{
    const MeanHsl mean = meanOf(colors);
    QVector<QColor> result;
    for (const QColor& c : colors) {
        const Hsl v = hslOf(c);
        result.append(
            opaqueHsl((v.h + int(mean.h)) / 2, (v.s + int(mean.s)) / 2, (v.l + int(mean.l)) / 2));
    }
    return result;
}

QVector<QColor> harmonyByColorRule(const QVector<QColor>& colors, int rule)
{
    static const int shifts[] = {30, 180, 120};
    QVector<QColor> result;
    for (const QColor& c : colors) {
        const Hsl v = hslOf(c);
        // The rule is the index into the shifts: hue 300 with rule 1 gives 480, which wraps to
        // 120. A rule outside 0..2 leaves the hue as it is.
        const int h = rule >= 0 && rule <= 2 ? (v.h + shifts[rule]) % 360 : v.h;
        result.append(opaqueHsl(h, v.s, v.l));
    }
    return result;
}

QVector<QColor> harmonyBlendTowardPalette(const QVector<QColor>& colors,
                                          const QVector<QColor>& palette)
{
    QVector<QColor> result;
    if (palette.isEmpty())
        return result;
    const MeanHsl mean = meanOf(palette);
    for (const QColor& c : colors) {
        const Hsl v = hslOf(c);
        result.append(opaqueHsl(int((v.h + mean.h) * 0.5), int((v.s + mean.s) * 0.5),
                                int((v.l + mean.l) * 0.5)));
    }
    return result;
}

QVector<QColor> harmonyMapToClosestPaletteColor(const QVector<QColor>& colors,
                                                const QVector<QColor>& palette)
{
    return eachWithNearest(colors, palette, integerHslDistance,
                           [](const QColor&, const QColor& nearest) { return nearest; });
}

QVector<QColor> harmonyPaletteSemblance(const QVector<QColor>& colors,
                                        const QVector<QColor>& palette)
{
    return eachWithNearest(
        colors, palette, integerHslDistance, [](const QColor& c, const QColor& nearest) {
            // The int casts cut toward zero, so a channel less than 10 away from its target does
            // not move: a saturation difference of 9 gives 0.9 and adds 0, one of 25 adds 2.
            const Hsl v = hslOf(c), b = hslOf(nearest);
            int h = v.h + int(hueStep(v.h, b.h) * 0.1);
            if (h < 0)
                h += 360;
            else if (h > 359)
                h -= 360;
            return opaqueHsl(h, v.s + int((b.s - v.s) * 0.1), v.l + int((b.l - v.l) * 0.1));
        });
}

QVector<QColor> harmonyPaletteSemblanceLuma1(const QVector<QColor>& colors,
                                             const QVector<QColor>& palette)
{
    return eachWithNearest(colors, palette, integerHslDistance,
                           [](const QColor& c, const QColor& nearest) {
                               const Hsl v = hslOf(c), b = hslOf(nearest);
                               // The fraction is kept until the final rounding, so smaller
                               // differences count too: saturation 100 toward 109 gives 100.9 and
                               // ends at 101.
                               const double h = v.h + hueStep(v.h, b.h) * 0.1;
                               return opaqueHsl(roundedHue(h), int(v.s + (b.s - v.s) * 0.1 + 0.5),
                                                int(v.l + (b.l - v.l) * 0.1 + 0.5));
                           });
}

QVector<QColor> harmonyPaletteSemblanceLuma2(const QVector<QColor>& colors,
                                             const QVector<QColor>& palette)
{
    return eachWithNearest(
        colors, palette, hueSaturationDistance, [](const QColor& c, const QColor& nearest) {
            const Hsl v = hslOf(c), b = hslOf(nearest);
            const double h = v.h + hueStep(v.h, b.h) * 0.1;
            // Lightness passes through untouched, which matches a distance that ignores it.
            return opaqueHsl(roundedHue(h), int(v.s + (b.s - v.s) * 0.1 + 0.5), v.l);
        });
}

QVector<QColor> harmonyPaletteRgb(const QVector<QColor>& colors, const QVector<QColor>& palette)
{
    auto rgbDistance = [](const QColor& a, const QColor& b) {
        const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    QVector<QColor> result;
    if (palette.isEmpty())
        return result;
    for (const QColor& c : colors) {
        const QColor& p = palette[nearestIndex(c, palette, rgbDistance)];
        // The result lies between the two channel values, so it needs no clamp: 100 toward 200
        // gives 110.
        auto step = [](int from, int to) {
            return int(from + (to - from) * 0.1 + 0.5);
        };
        result.append(QColor(step(c.red(), p.red()), step(c.green(), p.green()),
                             step(c.blue(), p.blue()), 255));
    }
    return result;
}
