// Applying a colour harmony to the drawing: the fill colours of the shapes and the page colour
// go through the scheme's generator and come back in place, each shape keeping its opacity.
#include "colour/CColorPaletteWidget.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "colour/ColorHarmony.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"

#include <QMultiHash>
#include <QSet>

#include <algorithm>

namespace {

QVector<QColor> generate(int scheme, int colorRule, int lumaVariant, const QVector<QColor>& list,
                         const QVector<QColor>& palette, bool* known)
{
    *known = true;
    switch (scheme) {
    case mapToClosestPaletteColor:
        return harmonyMapToClosestPaletteColor(list, palette);
    case harmonizeColors:
        return harmonyBlendTowardMean(list);
    case harmonizeByColorRules:
        return harmonyByColorRule(list, colorRule);
    case harmonizeColorsWithPalette:
        return harmonyBlendTowardPalette(list, palette);
    case harmonizeByColorWithPaletteSemblance:
        return harmonyPaletteSemblance(list, palette);
    case harmonizeByColorWithPaletteSemblanceLumem:
        return lumaVariant == 0 ? harmonyPaletteSemblanceLuma1(list, palette)
                                : harmonyPaletteSemblanceLuma2(list, palette);
    case harmonizeByColorWithPaletteRGB:
        return harmonyPaletteRgb(list, palette);
    default:
        *known = false;
        return {};
    }
}

// The palette grid's colours; empty cells are no colour and stay out.
QVector<QColor> paletteColors()
{
    QVector<QColor> palette;
    const auto& grids = CColorPaletteWidget::livePaletteWidgets();
    if (!grids.isEmpty())
        for (const QColor& c : grids.front()->colors())
            if (c.isValid())
                palette.append(c);
    return palette;
}

// Distinct colours in the order met, found again by their ARGB value: one lookup per shape.
struct ColorIndex
{
    QVector<QColor> colors;
    QMultiHash<QRgb, int> byValue;

    int find(const QColor& c) const
    {
        for (auto it = byValue.constFind(c.rgba());
             it != byValue.constEnd() && it.key() == c.rgba(); ++it)
            if (colors[it.value()] == c)
                return it.value();
        return -1;
    }
    void add(const QColor& c)
    {
        if (find(c) >= 0)
            return;
        byValue.insert(c.rgba(), colors.size());
        colors.append(c);
    }
};

} // namespace

bool CColorPaletteWidget::applyColorHarmony(int scheme, int colorRule, int lumaVariant)
{
    CRenderArea* canvas = g_renderArea;
    if (!canvas || !canvas->drawn)
        return false;
    canvas->commitDrawn();
    CDrawn* drawn = canvas->drawn;
    CMeshList* shapes = drawn->meshes();

    ColorIndex index;
    for (C2DMesh* shape : *shapes)
        index.add(shape->fillColor);
    QVector<QColor> list = index.colors;
    list.append(drawn->backgroundColor);

    bool known = false;
    const QVector<QColor> generated =
        generate(scheme, colorRule, lumaVariant, list, paletteColors(), &known);
    if (!known)
        return false;

    // Only a fully selected shape limits the change to the selection; it then covers every shape
    // with a selected point. A shape without points is no selection of the user's.
    const std::vector<C2DMesh*> whole = canvas->selectedMeshes(true, false);
    const bool wholeDrawing = std::none_of(whole.begin(), whole.end(),
                                           [](const C2DMesh* m) { return m->vertexCount() > 0; });
    QSet<C2DMesh*> scope;
    if (!wholeDrawing) {
        const std::vector<C2DMesh*> touched = canvas->selectedMeshes(false, false);
        scope = QSet<C2DMesh*>(touched.begin(), touched.end());
    }
    for (C2DMesh* shape : *shapes) {
        const int i = index.find(shape->fillColor);
        if (i < 0 || i >= generated.size() || (!wholeDrawing && !scope.contains(shape)))
            continue;
        const qreal alpha = shape->fillColor.alphaF();
        shape->fillColor = generated[i];
        shape->fillColor.setAlphaF(alpha);
    }
    if (wholeDrawing) {
        const int found = index.find(drawn->backgroundColor);
        const int i = found >= 0 ? found : list.size() - 1;
        if (i >= 0 && i < generated.size()) {
            // The page keeps its own alpha too: a transparent page stays transparent.
            const qreal alpha = drawn->backgroundColor.alphaF();
            drawn->backgroundColor = generated[i];
            drawn->backgroundColor.setAlphaF(alpha);
            canvas->mainWindow->syncBackgroundColor(drawn->backgroundColor);
        }
    }
    canvas->refresh(true);
    canvas->mainWindow->showStatusMessage(
        wholeDrawing ? tr("Color Harmonizer was applyed!")
                     : tr("Color Harmonizer was applyed only on selected objects!"),
        0, false);
    return true;
}
