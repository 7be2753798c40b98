/*
 * Builds documents in code through the model's own meshes, pens and groups. Shapes, strokes and
 * skeletons are each created by a tool of the headless host, appended to the document and
 * returned, so that the caller can change their vertices later. Animation steps through the frames
 * while a callback poses those vertices. Saving writes the whole document, whereas the picture
 * paints only the recorded pen shapes, without strokes or skeletons. The free functions at the end
 * produce the corner lists that pen shapes are made from.
 */
#include "DocumentMaker.h"

#include "model/C2DVertex.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IMeshTool.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

const QColor kInk(34, 30, 48);

namespace {

constexpr double kappa = 0.5523; // handle length of a quarter circle, in radii
constexpr int kPenToolId = 100;
constexpr int kBrushToolId = 101;
constexpr int kBonesToolId = 8899;

} // namespace

// The document is given the addresses of host and selection, which the class declares before it,
// so they are built earlier and destroyed later.
DocumentMaker::DocumentMaker(const QString& dataFolder)
    : drawn(&host, &selection), m_dataFolder(dataFolder)
{}

DocumentMaker::~DocumentMaker()
{
    selection.clearVertexList();
}

C2DMesh* DocumentMaker::shape(const std::vector<Corner>& corners, const QColor& fill,
                              const QColor& line, float width)
{
    C2DMesh* mesh = host.toolById(kPenToolId)->createMesh();
    drawn.meshes()->append(mesh);
    CPen pen;
    pen.width = width;
    pen.color = line;
    for (const Corner& c : corners)
        mesh->addVertex(float(c.at.x()), float(c.at.y()), &pen, -1);
    mesh->isClosed = true;
    mesh->fillColor = fill;
    mesh->foregroundColor = line;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Relies on addVertex() having kept the order of the corners, so that vertex i belongs to
        // corner i.
        C2DVertex* v = mesh->vertices[i];
        v->color = line;
        v->setControlPointsEditables(true);
        // Corner handles are relative, vertex handles absolute: a corner at (100, 50) with in
        // (-10, 0) gets cp1 at (90, 50). A zero handle lands on the corner itself, which keeps the
        // side straight.
        v->cp1 = {float(corners[i].at.x() + corners[i].in.x()),
                  float(corners[i].at.y() + corners[i].in.y())};
        v->cp2 = {float(corners[i].at.x() + corners[i].out.x()),
                  float(corners[i].at.y() + corners[i].out.y())};
        v->k = true;
        v->syncHandleVertices();
    }
    // Only meshes in this list appear in picture().
    shapes.push_back(mesh);
    return mesh;
}

CTexture* DocumentMaker::texture(const QString& name)
{
    // Strokes that name the same texture share one object.
    if (CTexture* known = drawn.textureByName(name))
        return known;
    auto* created = new CTexture(name);
    if (!created->load(m_dataFolder + "/textures/" + name + ".png"))
        std::fprintf(stderr, "no brush texture %s\n", qPrintable(name));
    // Added even when the image could not be loaded: the message goes to stderr and the stroke is
    // still made.
    return drawn.addTexture(created);
}

C2DMesh* DocumentMaker::stroke(const std::vector<QPointF>& points, const StrokeStyle& style)
{
    C2DMesh* mesh = host.toolById(kBrushToolId)->createMesh();
    mesh->isOpaque = false;
    drawn.meshes()->append(mesh);
    CPen pen;
    pen.texture = texture(style.texture);
    pen.textureName = style.texture;
    pen.color = style.color;
    pen.width = style.width;
    // Equal limits, with size dynamics off below, hold the stroke at one width.
    pen.minWidth = style.width;
    pen.maxWidth = style.width;
    pen.spacement = style.spacement;
    pen.noise = style.noise;
    pen.positionNoise = style.positionNoise;
    pen.setSizeDynamicsEnabled(false);
    pen.setAutomaticRotationDynamicsEnabled(style.autoRotation);
    pen.setRotationDynamicsEnabled(style.autoRotation);
    mesh->foregroundColor = style.color;
    for (size_t i = 0; i < points.size(); ++i) {
        C2DVertex* v = mesh->addVertex(float(points[i].x()), float(points[i].y()), &pen, -1);
        v->color = style.color;
        // Runs after the vertex was added, so the mesh already contains it. The first point has no
        // stroke behind it and passes null.
        pen.applyDynamics(i == 0 ? nullptr : mesh, false, true);
    }
    return mesh;
}

C2DMesh* DocumentMaker::skeleton(const QString& name, const std::vector<QPointF>& joints,
                                 const std::vector<std::vector<C2DVertex*>>& skins)
{
    C2DMesh* bones = host.toolById(kBonesToolId)->createMesh();
    bones->isOpaque = false;
    drawn.meshes()->append(bones);
    CPen pen;
    pen.width = 1.0f;
    for (const QPointF& p : joints)
        bones->addVertex(float(p.x()), float(p.y()), &pen, -1);

    // The bones tool turns a joint's skin with the joint's bone, the one that ends at it: the
    // part along the bone from joint k - 1 to joint k is the skin of joint k. Every group also
    // lists the later joints, which the bone carries with their own skins.
    for (size_t k = 0; k < joints.size(); ++k) {
        // A borrowed list: its vertices belong to other meshes, so it is cleared before it goes
        // out of scope.
        C2DMesh members(nullptr);
        members.appendVertex(bones->vertices[k]);
        // With joints 0 to 2 and two skins, group "arm" lists joints 0, 1, 2; "arm_1" lists joint
        // 1, skins[0] and joint 2; "arm_2" lists joint 2 and skins[1]. Testing k first matters, as
        // k - 1 would wrap at 0.
        if (k >= 1 && k - 1 < skins.size())
            for (C2DVertex* v : skins[k - 1])
                members.appendVertex(v);
        for (size_t later = k + 1; later < joints.size(); ++later)
            members.appendVertex(bones->vertices[later]);
        members.removeDuplicateVertices();
        const QString groupName = k == 0 ? name : name + "_" + QString::number(k);
        drawn.createGroup(&members, groupName, true);
        members.clearVertexList();
    }
    return bones;
}

void DocumentMaker::move(C2DMesh* mesh, float dx, float dy)
{
    for (C2DVertex* v : mesh->vertices)
        place(v, v->x + dx, v->y + dy);
}

void DocumentMaker::place(C2DVertex* v, float x, float y)
{
    // The offsets are taken before x and y are overwritten. Moving a vertex from (10, 10) to (30,
    // 20) takes a handle at (5, 10) to (25, 20).
    const float dx = x - v->x;
    const float dy = y - v->y;
    v->x = x;
    v->y = y;
    v->cp1 = {v->cp1.x + dx, v->cp1.y + dy};
    v->cp2 = {v->cp2.x + dx, v->cp2.y + dy};
    v->syncHandleVertices();
}

void DocumentMaker::animate(const std::function<void(int frame)>& pose)
{
    for (int frame = drawn.frameStart; frame <= drawn.frameEnd; ++frame) {
        // The frame changes before the pose is set, because the change stores the live state under
        // the frame being left.
        drawn.setCurrentFrame(frame);
        pose(frame);
    }
    // Also stores the pose of frameEnd, which no later turn of the loop would do.
    drawn.setCurrentFrame(0);
}

bool DocumentMaker::save(const QString& path)
{
    drawn.filePath = path;
    // A new document's export targets are empty; the maker's own picture folder is not the
    // user's.
    drawn.targetPath.clear();
    drawn.spriteSheetPath.clear();
    drawn.pngSequencePath.clear();
    drawn.videoFileName.clear();
    if (!drawn.save()) {
        std::fprintf(stderr, "could not write %s: %s\n", qPrintable(path),
                     qPrintable(drawn.lastError()));
        return false;
    }
    return true;
}

QImage DocumentMaker::picture() const
{
    QImage image(drawn.width, drawn.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const C2DMesh* mesh : shapes) {
        // Each shape must have at least one vertex, since the first gives both the start point and
        // the line width.
        QPainterPath path(mesh->vertices[0]->pos());
        const size_t n = mesh->vertices.size();
        for (size_t i = 0; i < n; ++i) {
            const C2DVertex* a = mesh->vertices[i];
            // The modulo closes the outline: with four vertices, the last curve runs from vertex 3
            // back to vertex 0.
            const C2DVertex* b = mesh->vertices[(i + 1) % n];
            path.cubicTo(QPointF(a->cp2.x, a->cp2.y), QPointF(b->cp1.x, b->cp1.y), b->pos());
        }
        painter.fillPath(path, mesh->fillColor);
        // A pen width of 3 draws a line of 6, reaching 3 to each side of the contour.
        painter.strokePath(path, QPen(mesh->foregroundColor, mesh->vertices[0]->pen->width * 2,
                                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.end();
    QRect used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                used |= QRect(x, y, 1, 1);
    // The margin is 4 pixels, and any part of it outside the image is copied as transparent:
    // columns 10 to 19 become 6 to 23. If nothing was painted, the result is an empty 8 by 8
    // picture.
    return image.copy(used.adjusted(-4, -4, 4, 4));
}

std::vector<Corner> polygon(int points, double outer, double inner, QPointF centre)
{
    std::vector<Corner> corners;
    // A star needs two corners per point: 5 points give 10 corners, 36 degrees apart, with the odd
    // ones on the inner radius.
    const int count = inner > 0 ? points * 2 : points;
    for (int i = 0; i < count; ++i) {
        const double radius = (inner > 0 && i % 2) ? inner : outer;
        // Starts a quarter turn back, so the first corner points up, as y grows downwards.
        const double angle = -M_PI / 2 + i * 2 * M_PI / count;
        corners.push_back(
            {centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), {}, {}});
    }
    return corners;
}

std::vector<Corner> ellipse(QPointF centre, double rx, double ry)
{
    // Each handle spans a quarter of the outline: a radius of 100 gives a length of 55.23. The
    // corners run top, right, bottom, left.
    const double hx = rx * kappa;
    const double hy = ry * kappa;
    return {{centre + QPointF(0, -ry), {-hx, 0}, {hx, 0}},
            {centre + QPointF(rx, 0), {0, -hy}, {0, hy}},
            {centre + QPointF(0, ry), {hx, 0}, {-hx, 0}},
            {centre + QPointF(-rx, 0), {0, hy}, {0, -hy}}};
}

std::vector<Corner> circle(QPointF centre, double radius)
{
    return ellipse(centre, radius, radius);
}

std::vector<Corner> capsule(QPointF a, QPointF b, double width)
{
    const QPointF along = b - a;
    // The lower limit avoids a division by zero when a equals b; all six corners then fall on that
    // one point.
    const double length = std::max(1e-6, std::hypot(along.x(), along.y()));
    const QPointF u = along / length; // from a to b
    const QPointF n(-u.y(), u.x());   // to the side
    const double r = width / 2;
    const double h = r * kappa;
    // From (0, 0) to (100, 0) with width 20 the corners are (0, 10), (100, 10), (110, 0), (100,
    // -10), (0, -10) and (-10, 0). Handles on the long sides lie along them, so they stay
    // straight, while h rounds the ends.
    return {{a + n * r, u * -h, u * length * 0.3},
            {b + n * r, u * -length * 0.3, u * h},
            {b + u * r, n * h, n * -h},
            {b - n * r, u * h, u * -length * 0.3},
            {a - n * r, u * length * 0.3, u * -h},
            {a - u * r, n * -h, n * h}};
}
