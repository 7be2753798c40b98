// Turns a parsed SVG image into shapes of the open document: filled outlines as pen shapes,
// holes as eraser shapes attached to the outline that holds them (with a brush stroke for the
// hole's contour), clipped content as brush strokes inside clip outlines, and ids as groups.
#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QVector>

#include <unordered_set>

class C2DMesh;
class C2DMeshRender;
class CDrawn;
class CPen;
struct SvgImage;
struct SvgPath;
struct SvgShape;

// The shape an "url(#id)" reference names (the reference loses "url(#" and ")"), or null.
const SvgShape* parseSvgUrlReference(const SvgShape* firstShape, QString& reference);
// Appends the on-curve points of the path (indices 0, 3, 6, ...).
void svgAppendPolygonPoints(QPolygonF& polygon, const SvgPath* path);
// flags[i]: path i is a hole, its test point lying inside an odd number of the other paths
// (each taken as its curves flattened into lines).
void svgPolygonInside(QVector<bool>& flags, const QList<const SvgPath*>& paths);
// Even-odd crossing test.
bool polygonContainsPoint(const QPointF& point, const QPolygonF& polygon);

class CSvgImporter
{
public:
    // The tools' pens are changed by the import and keep its last values.
    CSvgImporter(CDrawn* drawn, C2DMeshRender* cubic, C2DMeshRender* brush, C2DMeshRender* eraser);

    // Adds the image's shapes to the document; true when any shape's paint was a gradient.
    bool import(const SvgImage* image);

private:
    void importPlainShape(const SvgShape* shape, const QColor& fill, const QColor& stroke);
    void importClippedShape(const SvgShape* shape, SvgShape* clip, const QColor& fill,
                            const QColor& stroke);
    C2DMesh* buildMesh(const SvgPath* path, C2DMeshRender* tool, CPen* pen, const QColor& stroke);
    C2DMesh* buildHoleContour(C2DMesh* hole, C2DMesh* outer, const QColor& fill,
                              const QColor& stroke, float strokeWidth);
    void joinGroup(const char* id, C2DMesh* mesh);
    float brushWidthFor(const QColor& stroke, float strokeWidth) const;

    CDrawn* drawn;
    C2DMeshRender* cubic;
    C2DMeshRender* brush;
    C2DMeshRender* eraser;
    std::unordered_set<const SvgShape*> mappedClips;
};
