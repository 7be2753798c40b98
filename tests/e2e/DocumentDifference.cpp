/*
 * Tells in words where two saved forms of a drawing first differ, so that a failed comparison of
 * bytes can be understood. Both forms are read into temporary drawings and compared from the
 * outside in: texture names, pictures, then shape by shape down to points and their keys. Each
 * helper returns an empty string for "no difference", and its caller puts the shape, point or
 * frame number in front of what it gets. The first difference found ends the search; if the
 * drawings show none, the byte position is reported.
 */
#include "DocumentDifference.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IMeshDocument.h"
#include "model/ITextureGpu.h"

#include <QBuffer>
#include <QStringList>

#include <memory>

namespace e2e {

namespace {

// A drawing read from bytes beside the program's own: the program's document stays the current
// one and no picture reaches its GL context.
struct ReadDrawing
{
    // The current document and the GPU hook are global, so both are noted first and put back after
    // the read, whether it succeeded or not. A failure shows only in `read`.
    explicit ReadDrawing(const QByteArray& bytes)
    {
        IMeshDocument* current = IMeshDocument::current();
        ITextureGpu* gpu = ITextureGpu::installed();
        ITextureGpu::install(nullptr);
        drawn = std::make_unique<CDrawn>(&host, &selection);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        read = drawn->readFromDevice(&buffer, QString(), true);
        ITextureGpu::install(gpu);
        IMeshDocument::setCurrent(current);
    }
    // Destroying the drawing needs the same precautions as reading it. The selection is emptied
    // while the drawing still exists, so that it keeps no vertices of one that is gone.
    ~ReadDrawing()
    {
        IMeshDocument* current = IMeshDocument::current();
        ITextureGpu* gpu = ITextureGpu::installed();
        ITextureGpu::install(nullptr);
        selection.clearVertexList();
        drawn.reset();
        ITextureGpu::install(gpu);
        IMeshDocument::setCurrent(current);
    }

    // The host and the selection are declared before the drawing, which is given their addresses
    // and so must not outlive them.
    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    std::unique_ptr<CDrawn> drawn;
    bool read = false;
};

QString field(const QString& name, const QString& before, const QString& after)
{
    // The three-argument arg() fills all places in one pass, so a texture name containing "%3" is
    // not taken for a place to fill.
    return QString("%1: %2 before, %3 after").arg(name, before, after);
}

QString number(float value)
{
    // Nine significant digits tell any two different floats apart: 0.1f is written as 0.100000001.
    return QString::number(double(value), 'g', 9);
}

QString keyDifference(const C2DKeyFrame& a, const C2DKeyFrame& b)
{
    const struct
    {
        const char* name;
        float before, after;
    } values[] = {{"x", a.x, b.x},
                  {"y", a.y, b.y},
                  {"width", a.width, b.width},
                  {"angle", a.angle, b.angle},
                  {"alpha", a.alpha, b.alpha},
                  {"incoming handle x", a.cp1.x, b.cp1.x},
                  {"incoming handle y", a.cp1.y, b.cp1.y},
                  {"outgoing handle x", a.cp2.x, b.cp2.x},
                  {"outgoing handle y", a.cp2.y, b.cp2.y}};
    if (a.hidden != b.hidden)
        return field("hidden", QString::number(a.hidden), QString::number(b.hidden));
    // The comparison is exact, with no tolerance. A NaN counts as different even from another NaN.
    for (const auto& v : values)
        if (!(v.before == v.after))
            return field(v.name, number(v.before), number(v.after));
    return {};
}

QString pointDifference(const C2DVertex& a, const C2DVertex& b)
{
    const int frames = qMax(a.keyFrames.size(), b.keyFrames.size());
    // Checked first because the loop below uses one index for both lists.
    if (a.keyFrames.size() != b.keyFrames.size())
        return field("key count", QString::number(a.keyFrames.size()),
                     QString::number(b.keyFrames.size()));
    for (int f = 0; f < frames; ++f)
        if (const QString d = keyDifference(a.keyFrames[f], b.keyFrames[f]); !d.isEmpty())
            return QString("frame %1, %2").arg(f).arg(d);
    if (a.k != b.k)
        return field("curved (k)", QString::number(a.k), QString::number(b.k));
    if (a.color != b.color)
        return field("colour", a.color.name(QColor::HexArgb), b.color.name(QColor::HexArgb));
    if (a.isControlPointsEditables != b.isControlPointsEditables)
        return field("control points editable", QString::number(a.isControlPointsEditables),
                     QString::number(b.isControlPointsEditables));
    // Only the counts are printed, so "4 before, 4 after" means that the values or the frozen flag
    // differ.
    if (a.brushFrozen != b.brushFrozen || a.frozenStampValues != b.frozenStampValues)
        return field("frozen stamps", QString::number(a.frozenStampValues.size()),
                     QString::number(b.frozenStampValues.size()));
    // A pen present on one side only is not reported here; it ends in the closing message of
    // whereSavedFormsPart(). If width and texture read the same on both sides, the colour is what
    // differs.
    if (a.pen && b.pen &&
        (a.pen->width != b.pen->width || a.pen->color != b.pen->color ||
         a.pen->textureName != b.pen->textureName))
        return field("pen", number(a.pen->width) + " " + a.pen->textureName,
                     number(b.pen->width) + " " + b.pen->textureName);
    return {};
}

QString shapeDifference(const C2DMesh& a, const C2DMesh& b)
{
    if (a.kind != b.kind)
        return field("tool", QString::number(a.kind), QString::number(b.kind));
    if (a.vertices.size() != b.vertices.size())
        return field("points", QString::number(a.vertices.size()),
                     QString::number(b.vertices.size()));
    for (size_t p = 0; p < a.vertices.size(); ++p)
        if (const QString d = pointDifference(*a.vertices[p], *b.vertices[p]); !d.isEmpty())
            return QString("point %1, %2").arg(p).arg(d);
    if (a.isClosed != b.isClosed)
        return field("closed", QString::number(a.isClosed), QString::number(b.isClosed));
    // Prints the fill colours only; two equal values here mean that the foreground colour differs.
    if (a.fillColor != b.fillColor || a.foregroundColor != b.foregroundColor)
        return field("colours", a.fillColor.name(QColor::HexArgb),
                     b.fillColor.name(QColor::HexArgb));
    // Only the number of strokes is compared, not what they contain.
    if (a.brushes.size() != b.brushes.size())
        return field("brush strokes", QString::number(a.brushes.size()),
                     QString::number(b.brushes.size()));
    return {};
}

// Names are kept in list order, so the same textures in another order count as a difference.
QString textureList(const CDrawn& drawn)
{
    QStringList names;
    for (const CTexture* texture : drawn.textures)
        names << texture->textureName;
    return "[" + names.join(", ") + "]";
}

} // namespace

QString whereSavedFormsPart(const QByteArray& before, const QByteArray& after)
{
    if (before == after)
        return {};
    int offset = 0;
    // If one form is the beginning of the other, this stops at the shorter length: "abc" and
    // "abcd" part at byte 3.
    while (offset < before.size() && offset < after.size() && before[offset] == after[offset])
        ++offset;
    const QString byByte = QString("the bytes part at byte %1 (of %2 before, %3 after)")
                               .arg(offset)
                               .arg(before.size())
                               .arg(after.size());
    const ReadDrawing a(before), b(after);
    if (!a.read || !b.read)
        return byByte + ", and one of them does not read";
    // Compared before the pictures, because the loop below uses one index for both lists.
    if (textureList(*a.drawn) != textureList(*b.drawn))
        return field("texture list", textureList(*a.drawn), textureList(*b.drawn));
    for (size_t t = 0; t < a.drawn->textures.size(); ++t)
        if (a.drawn->textures[t]->pngHexForFile() != b.drawn->textures[t]->pngHexForFile() ||
            a.drawn->textures[t]->isColorTexture() != b.drawn->textures[t]->isColorTexture())
            return QString("texture %1: its picture").arg(a.drawn->textures[t]->textureName);
    const CMeshList& shapesA = *a.drawn->meshes();
    const CMeshList& shapesB = *b.drawn->meshes();
    // Shapes present on both sides are compared before the counts. With 2 and 3 shapes, 0 and 1
    // are checked first and index 2 then reports "shapes: 2 before, 3 after".
    for (size_t m = 0; m < qMax(shapesA.size(), shapesB.size()); ++m) {
        if (m >= shapesA.size() || m >= shapesB.size())
            return field("shapes", QString::number(shapesA.size()),
                         QString::number(shapesB.size()));
        if (const QString d = shapeDifference(*shapesA[m], *shapesB[m]); !d.isEmpty())
            return QString("shape %1 (tool %2), %3").arg(m).arg(shapesA[m]->kind).arg(d);
    }
    return byByte + " (in what the shapes' points and keys do not show: groups, tracks, "
                    "settings or a pen)";
}

} // namespace e2e
