/*
 * Walks the shapes of a parsed SVG image and rebuilds them as meshes in the document. A shape
 * whose clip reference resolves becomes brush content attached to clip outlines; otherwise its
 * paths are sorted into outlines and holes by how deeply they are nested. Both ways go through
 * buildMesh, which turns cubic path points into vertices with handles and appends the mesh to the
 * document, and through joinGroup, which collects meshes under the shape's id. The tool pens are
 * shared state, so their colour and width are set again before meshes are built with them.
 * Vertices repeated within groups are removed once, at the end.
 */
#include "canvas/CSvgImporter.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/svg/SvgImage.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"

#include <cstring>

namespace {

QColor colorOf(SvgColor c)
{
    // Red sits in the lowest byte and alpha in the highest: 0x800000ff is red at alpha 128.
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff), int(c >> 24));
}

bool isGradient(const SvgPaint& paint)
{
    return paint.type == SvgPaintLinearGradient || paint.type == SvgPaintRadialGradient;
}

// A gradient paint takes the colour of its first stop.
QColor paintColor(const SvgPaint& paint)
{
    if (paint.type == SvgPaintColor)
        return colorOf(paint.color);
    if (isGradient(paint) && paint.gradient && paint.gradient->nstops > 0)
        return colorOf(paint.gradient->stops[0].color);
    // Any other paint, or a gradient without stops, becomes fully transparent; the import later
    // reads alpha 0 as no stroke or no fill.
    return QColor(0, 0, 0, 0);
}

QList<const SvgPath*> pathsOf(const SvgShape* shape)
{
    // The list holds pointers into the image, so it is valid only while the image exists.
    QList<const SvgPath*> paths;
    for (const SvgPath* path = shape->paths; path; path = path->next)
        paths.append(path);
    return paths;
}

QPointF testPointOf(const SvgPath* path)
{
    if (path->npts < 2)
        return QPointF(0, 0);
    // pts stores x and y in turn, so this is the midpoint between the start and the point after
    // it, the first handle of a cubic: (0, 0) and (10, 0) give (5, 0). Paths of fewer than two
    // points are tested at the origin.
    return QPointF((path->pts[0] + path->pts[2]) / 2, (path->pts[1] + path->pts[3]) / 2);
}

// A cheap first test, so that paths of thousands of subpaths stay fast: a point outside a
// polygon's bounding box is outside the polygon.
bool boxHolds(const QRectF& box, const QPointF& point)
{
    return point.x() >= box.left() && point.x() <= box.right() && point.y() >= box.top() &&
           point.y() <= box.bottom();
}

QVector<QRectF> boxesOf(const QVector<QPolygonF>& polygons)
{
    QVector<QRectF> boxes;
    boxes.reserve(polygons.size());
    for (const QPolygonF& polygon : polygons)
        boxes.append(polygon.boundingRect());
    return boxes;
}

// The path with each cubic flattened into eight lines. The on-curve points alone would make a
// circle a diamond, and a shape inside a round hole near its rim would count as a hole itself.
QPolygonF flattenedPath(const SvgPath* path)
{
    constexpr int piecesPerSegment = 8;
    QPolygonF polygon;
    if (!path || path->npts < 1)
        return polygon;
    const float* p = path->pts;
    polygon.append(QPointF(p[0], p[1]));
    // Neighbouring cubics share an end point, hence the step of 3 and the start at k = 1, which
    // avoids adding the shared point twice. A circle of four cubics has 13 points and gives 1 + 4
    // * 8 = 33 polygon points.
    for (int i = 0; i + 3 < path->npts; i += 3) {
        const float* c = &p[i * 2];
        for (int k = 1; k <= piecesPerSegment; ++k) {
            const double t = double(k) / piecesPerSegment, u = 1 - t;
            const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            polygon.append(QPointF(w0 * c[0] + w1 * c[2] + w2 * c[4] + w3 * c[6],
                                   w0 * c[1] + w1 * c[3] + w2 * c[5] + w3 * c[7]));
        }
    }
    return polygon;
}

// The outlines of a shape's paths, their boxes, and the tests between them.
struct ShapeOutlines
{
    // Builds the polygons before the boxes, which are computed from them; paths, polygons and
    // boxes share one index.
    explicit ShapeOutlines(const QList<const SvgPath*>& paths) : paths(paths)
    {
        polygons.reserve(paths.size());
        for (const SvgPath* path : paths)
            polygons.append(flattenedPath(path));
        boxes = boxesOf(polygons);
    }

    bool holds(int outline, const QPointF& point) const
    {
        return boxHolds(boxes[outline], point) && polygonContainsPoint(point, polygons[outline]);
    }

    // For each path, how many of the others hold its test point: odd for a hole.
    QVector<int> containingCounts() const
    {
        QVector<int> counts(paths.size(), 0);
        for (int i = 0; i < paths.size(); ++i) {
            // A path is never tested against itself. Three well separated nested rings get the
            // counts 0, 1 and 2: an outline, a hole in it, and an outline again inside the hole.
            const QPointF test = testPointOf(paths[i]);
            for (int j = 0; j < paths.size(); ++j)
                if (j != i && holds(j, test))
                    ++counts[i];
        }
        return counts;
    }

    // A reference, not a copy: the caller's list must outlive this object.
    const QList<const SvgPath*>& paths;
    QVector<QPolygonF> polygons;
    QVector<QRectF> boxes;
};

void mapPoints(SvgShape* clip, const float* t)
{
    for (SvgPath* path = clip->paths; path; path = path->next) {
        for (int i = 0; i < path->npts; ++i) {
            // Both old coordinates are read before either is written, since the new y also depends
            // on the old x. The points change in place, so a second call would apply the transform
            // again.
            const float x = path->pts[i * 2], y = path->pts[i * 2 + 1];
            path->pts[i * 2] = t[0] * x + t[2] * y + t[4];
            path->pts[i * 2 + 1] = t[1] * x + t[3] * y + t[5];
        }
    }
}

} // namespace

const SvgShape* parseSvgUrlReference(const SvgShape* firstShape, QString& reference)
{
    if (!reference.startsWith("url(#") || !reference.endsWith(")"))
        return nullptr;
    // "url(#a)" has 7 characters, so one character from position 5 is kept: "a". The caller's
    // string is shortened even if no shape has that id; text of another form is left alone. If ids
    // repeat, the first shape in the list wins.
    reference = reference.mid(5, reference.size() - 6);
    const QByteArray id = reference.toUtf8();
    for (const SvgShape* shape = firstShape; shape; shape = shape->next)
        if (id == QByteArray(shape->id))
            return shape;
    return nullptr;
}

void svgAppendPolygonPoints(QPolygonF& polygon, const SvgPath* path)
{
    if (!path)
        return;
    for (int i = 0; i < path->npts; i += 3)
        polygon.append(QPointF(path->pts[i * 2], path->pts[i * 2 + 1]));
}

bool polygonContainsPoint(const QPointF& point, const QPolygonF& polygon)
{
    bool inside = false;
    const int n = polygon.size();
    for (int i = 0, previous = n - 1; i < n; previous = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[previous];
        // The strict comparison on both ends counts a corner at exactly the point's height
        // consistently and skips level edges, which would divide by zero below. For the point (5,
        // 5) in a square from 0 to 10, the side at x = 10 flips the result and the side at x = 0
        // does not, so it is inside. An empty polygon holds nothing.
        if ((a.y() > point.y()) != (b.y() > point.y())) {
            const double crossing = a.x() + (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y());
            if (crossing > point.x())
                inside = !inside;
        }
    }
    return inside;
}

void svgPolygonInside(QVector<bool>& flags, const QList<const SvgPath*>& paths)
{
    const QVector<int> depths = ShapeOutlines(paths).containingCounts();
    flags.fill(false, paths.size());
    for (int i = 0; i < paths.size(); ++i)
        flags[i] = depths[i] % 2 == 1;
}

CSvgImporter::CSvgImporter(CDrawn* drawn, C2DMeshRender* cubic, C2DMeshRender* brush,
                           C2DMeshRender* eraser)
    : drawn(drawn), cubic(cubic), brush(brush), eraser(eraser)
{}

bool CSvgImporter::import(const SvgImage* image)
{
    bool hasGradients = false;
    for (const SvgShape* shape = image->shapes; shape; shape = shape->next) {
        const QColor fill = paintColor(shape->fill);
        const QColor stroke = paintColor(shape->stroke);
        // Taken before the skip below, so a gradient on a clip shape or on a shape without paths
        // also counts.
        hasGradients |= isGradient(shape->fill) || isGradient(shape->stroke);
        // A clip shape is drawn only through the shapes that refer to it, and a shape without
        // paths adds nothing, not even the clip outlines it refers to.
        if (shape->isClipShape || !shape->paths)
            continue;
        QString reference = QString::fromUtf8(shape->clipPath);
        // The search starts at the head of the list, so a clip may come later than the shape that
        // uses it. A reference that finds nothing leaves the shape to be imported unclipped.
        const SvgShape* clip = parseSvgUrlReference(image->shapes, reference);
        if (clip)
            importClippedShape(shape, const_cast<SvgShape*>(clip), fill, stroke);
        else
            importPlainShape(shape, fill, stroke);
    }
    // Needed because importClippedShape hands the same outlines to joinGroup once per content
    // path. It runs over all groups of the document, including those that existed before the
    // import.
    for (C2DMesh* group : drawn->groups)
        group->removeDuplicateVertices();
    return hasGradients;
}

C2DMesh* CSvgImporter::buildMesh(const SvgPath* path, C2DMeshRender* tool, CPen* pen,
                                 const QColor& stroke)
{
    C2DMesh* mesh = tool->createMesh();
    drawn->meshes()->append(mesh);
    auto addPoint = [&](int index) {
        C2DVertex* v = mesh->addVertex(path->pts[index * 2], path->pts[index * 2 + 1], pen, -1);
        if (v->pen) {
            v->pen->color = stroke;
            v->color = v->pen->color;
        }
        return v;
    };
    if (path->npts > 0) {
        C2DVertex* previous = addPoint(0);
        // Expects a start point followed by three points per cubic: 7 points give two rounds and
        // vertices from points 0, 3 and 6. Of the two points between, the first becomes the
        // outgoing handle cp2 of the earlier vertex and the second the incoming handle cp1 of the
        // later one.
        for (int i = 0; 3 * i < path->npts - 1; ++i) {
            C2DVertex* next = addPoint(3 * i + 3);
            previous->setControlPointsEditables(true);
            next->setControlPointsEditables(true);
            previous->cp2 = C2DPoint{path->pts[(3 * i + 1) * 2], path->pts[(3 * i + 1) * 2 + 1]};
            next->cp1 = C2DPoint{path->pts[(3 * i + 2) * 2], path->pts[(3 * i + 2) * 2 + 1]};
            previous->syncHandleVertices();
            next->syncHandleVertices();
            previous = next;
        }
    }
    mesh->isClosed = path->closed;
    // The last vertex of a closed path is taken to repeat the first and is removed, so a triangle
    // of 10 points goes from 4 vertices to 3. Both handles of the closing segment then lie on the
    // first vertex, which makes that segment straight. Closed paths with fewer vertices keep them
    // all.
    if (path->closed && mesh->vertexCount() >= 4) {
        mesh->removeVertexAndDelete(mesh->vertices.back(), false);
        C2DVertex* first = mesh->vertices.front();
        C2DVertex* last = mesh->vertices.back();
        last->cp2 = C2DPoint{first->x, first->y};
        first->cp1 = C2DPoint{first->x, first->y};
        last->syncHandleVertices();
        first->syncHandleVertices();
    }
    return mesh;
}

float CSvgImporter::brushWidthFor(const QColor& stroke, float strokeWidth) const
{
    if (stroke.alpha() == 0)
        return 0.0f;
    // Dividing by the brush's own scale turns an SVG width into a pen width: a stroke of 10 at
    // scale 2 gives 10 / 2 * 1.4 = 7. A zero scale gives width 0 instead of a division by zero.
    const float scale = brush->penWidthScale();
    return scale != 0.0f ? strokeWidth / scale * 1.4f : 0.0f;
}

C2DMesh* CSvgImporter::buildHoleContour(C2DMesh* hole, C2DMesh* outer, const QColor& fill,
                                        const QColor& stroke, float strokeWidth)
{
    brush->pen->color = stroke;
    brush->pen->width = brushWidthFor(stroke, strokeWidth);
    C2DMesh* contour = brush->createMesh();
    drawn->meshes()->append(contour);
    outer->addBrush(contour);
    contour->foregroundColor = stroke;
    contour->fillColor = fill;
    // Stays false whatever the fill's alpha, unlike the meshes whose callers derive it from the
    // fill.
    contour->isOpaque = false;
    for (C2DVertex* source : hole->vertices) {
        C2DVertex* v = contour->addVertex(source->x, source->y, brush->pen.get(), -1);
        if (v->pen) {
            v->pen->color = stroke;
            v->color = v->pen->color;
            v->pen->width = brush->pen->width;
        }
        v->setControlPointsEditables(true);
        v->cp1 = source->cp1;
        v->cp2 = source->cp2;
        v->syncHandleVertices();
    }
    contour->updateHasEditableControlPoints();
    contour->isClosed = hole->isClosed;
    // The stroke now belongs to the contour, so the hole's own vertices lose their width. The
    // contour takes its width from the brush pen, not from the hole.
    for (C2DVertex* v : hole->vertices)
        if (v->pen)
            v->pen->width = 0;
    return contour;
}

void CSvgImporter::joinGroup(const char* id, C2DMesh* mesh)
{
    if (!id[0])
        return;
    const QString name = QString::fromUtf8(id);
    // The lookup covers the whole document, so paths of one shape, shapes that repeat an id and a
    // group already present under that name all end up in one group. An empty id makes none.
    C2DMesh* group = drawn->groupByName(name);
    if (!group)
        group = drawn->createGroup(mesh, name, true);
    group->appendVerticesOf(mesh, false);
}

void CSvgImporter::importPlainShape(const SvgShape* shape, const QColor& fill, const QColor& stroke)
{
    const QList<const SvgPath*> paths = pathsOf(shape);
    const ShapeOutlines outlines(paths);
    const QVector<int> depths = outlines.containingCounts();

    // Outlines go first because a hole needs the finished mesh of the outline it cuts: depths 0,
    // 1, 2 give the order 0, 2, 1.
    QVector<int> order;
    for (int i = 0; i < paths.size(); ++i)
        if (depths[i] % 2 == 0)
            order.append(i);
    for (int i = 0; i < paths.size(); ++i)
        if (depths[i] % 2 == 1)
            order.append(i);

    // Entries of holes stay null, so the search below can never attach one hole to another.
    QVector<C2DMesh*> outerOf(paths.size(), nullptr);
    C2DMesh* lastOuter = nullptr;
    for (int i : order) {
        cubic->pen->color = stroke;
        cubic->pen->width = stroke.alpha() == 0 ? 0.0f : shape->strokeWidth;
        C2DMesh* mesh;
        C2DMesh* outer = nullptr;
        const bool hole = depths[i] % 2 == 1;
        if (!hole) {
            mesh = buildMesh(paths[i], cubic, cubic->pen.get(), stroke);
            outerOf[i] = mesh;
            lastOuter = mesh;
        } else {
            // The hole cuts the innermost outline that holds it, not merely the last one made.
            // When none holds it (outlines crossing each other), it goes to the last one as a
            // brush, clipped by that outline, rather than erasing the drawing below on its own.
            const QPointF test = testPointOf(paths[i]);
            // The bounding box area stands for size, and -1 means nothing found yet. If outlines
            // with boxes of 100 by 100 and 40 by 40 both hold the test point, the second wins with
            // 1600 against 10000.
            double smallest = -1;
            for (int j = 0; j < paths.size(); ++j) {
                if (!outerOf[j] || !outlines.holds(j, test))
                    continue;
                const double area = outlines.boxes[j].width() * outlines.boxes[j].height();
                if (smallest < 0 || area < smallest) {
                    smallest = area;
                    outer = outerOf[j];
                }
            }
            if (!outer)
                outer = lastOuter;
            mesh = buildMesh(paths[i], eraser, eraser->pen.get(), stroke);
            if (outer)
                outer->addBrush(mesh);
        }
        mesh->foregroundColor = stroke;
        mesh->fillColor = fill;
        mesh->isOpaque = fill.alpha() > 0;
        // Runs after the hole was attached, so the contour follows the hole among the outline's
        // brushes. The contour itself does not join the shape's group.
        if (hole && outer)
            buildHoleContour(mesh, outer, fill, stroke, shape->strokeWidth);
        joinGroup(shape->id, mesh);
    }
}

void CSvgImporter::importClippedShape(const SvgShape* shape, SvgShape* clip, const QColor& fill,
                                      const QColor& stroke)
{
    // insert reports true just the first time, so a clip from the defs is moved once per importer,
    // by the transform of the first shape that refers to it. Other clips keep their points.
    if (clip->inDefs && mappedClips.insert(clip).second)
        mapPoints(clip, shape->xform);
    else
        mappedClips.insert(clip);

    // The outlines are built anew for every shape that uses the clip, with zero width and
    // transparent colours, so they add no paint of their own.
    QVector<C2DMesh*> clipMeshes;
    for (const SvgPath* path = clip->paths; path; path = path->next) {
        cubic->pen->width = 0;
        C2DMesh* outline = buildMesh(path, cubic, cubic->pen.get(), QColor(0, 0, 0, 0));
        outline->foregroundColor = QColor(0, 0, 0, 0);
        outline->fillColor = QColor(0, 0, 0, 0);
        outline->isOpaque = false;
        clipMeshes.append(outline);
    }
    for (const SvgPath* path = shape->paths; path; path = path->next) {
        brush->pen->color = stroke;
        brush->pen->width = brushWidthFor(stroke, shape->strokeWidth);
        C2DMesh* content = buildMesh(path, brush, brush->pen.get(), stroke);
        content->foregroundColor = stroke;
        content->fillColor = fill;
        content->isOpaque = fill.alpha() > 0;
        // Every content path is attached to every clip outline: 2 outlines and 3 paths make 6
        // addBrush calls.
        for (C2DMesh* outline : clipMeshes)
            outline->addBrush(content);
        if (shape->id[0]) {
            for (C2DMesh* outline : clipMeshes)
                joinGroup(shape->id, outline);
            joinGroup(shape->id, content);
        }
    }
}
