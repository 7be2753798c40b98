// Writes the shipped library shapes (a document and its picture each) and the example documents
// into data/, through the program's own document writer. Run by scripts/make-content.
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CHeadlessDrawnHost.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/IMeshTool.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr float kappa = 0.5523f; // handle length of a quarter circle, in radii

struct Corner
{
    QPointF at;
    QPointF in;  // incoming handle, relative to the corner
    QPointF out; // outgoing handle
};

class Maker
{
public:
    Maker() : drawn(&host, &selection) {}
    ~Maker() { selection.clearVertexList(); }

    // A closed pen shape through the corners; corners without handles get straight sides.
    C2DMesh* shape(const std::vector<Corner>& corners, const QColor& fill, const QColor& line,
                   float width)
    {
        C2DMesh* mesh = host.toolById(100)->createMesh();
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
            C2DVertex* v = mesh->vertices[i];
            v->color = line;
            v->setControlPointsEditables(true);
            v->cp1 = {float(corners[i].at.x() + corners[i].in.x()),
                      float(corners[i].at.y() + corners[i].in.y())};
            v->cp2 = {float(corners[i].at.x() + corners[i].out.x()),
                      float(corners[i].at.y() + corners[i].out.y())};
            v->k = true;
            v->syncHandleVertices();
        }
        shapes.push_back(mesh);
        return mesh;
    }

    // Moves a shape made by shape() and its handles by (dx, dy).
    static void move(C2DMesh* mesh, float dx, float dy)
    {
        for (C2DVertex* v : mesh->vertices) {
            v->x += dx;
            v->y += dy;
            v->cp1 = {v->cp1.x + dx, v->cp1.y + dy};
            v->cp2 = {v->cp2.x + dx, v->cp2.y + dy};
            v->syncHandleVertices();
        }
    }

    bool save(const QString& path)
    {
        drawn.filePath = path;
        if (!drawn.save()) {
            std::fprintf(stderr, "could not write %s: %s\n", qPrintable(path),
                         qPrintable(drawn.lastError()));
            return false;
        }
        return true;
    }

    // The shapes as the library shows them: cropped to their painted area, on transparency.
    QImage picture() const
    {
        QImage image(drawn.width, drawn.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const C2DMesh* mesh : shapes) {
            QPainterPath path(mesh->vertices[0]->pos());
            const size_t n = mesh->vertices.size();
            for (size_t i = 0; i < n; ++i) {
                const C2DVertex* a = mesh->vertices[i];
                const C2DVertex* b = mesh->vertices[(i + 1) % n];
                path.cubicTo(QPointF(a->cp2.x, a->cp2.y), QPointF(b->cp1.x, b->cp1.y), b->pos());
            }
            painter.fillPath(path, mesh->fillColor);
            painter.strokePath(path, QPen(mesh->foregroundColor, mesh->vertices[0]->pen->width * 2,
                                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        painter.end();
        QRect used;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    used |= QRect(x, y, 1, 1);
        return image.copy(used.adjusted(-4, -4, 4, 4));
    }

    CHeadlessDrawnHost host;
    C2DMesh selection{nullptr};
    CDrawn drawn;
    std::vector<C2DMesh*> shapes;
};

std::vector<Corner> polygon(int points, double outer, double inner, QPointF centre)
{
    std::vector<Corner> corners;
    const int count = inner > 0 ? points * 2 : points;
    for (int i = 0; i < count; ++i) {
        const double radius = (inner > 0 && i % 2) ? inner : outer;
        const double angle = -M_PI / 2 + i * 2 * M_PI / count;
        corners.push_back(
            {centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), {}, {}});
    }
    return corners;
}

std::vector<Corner> circle(QPointF centre, double radius)
{
    const double h = radius * kappa;
    return {{centre + QPointF(0, -radius), {-h, 0}, {h, 0}},
            {centre + QPointF(radius, 0), {0, -h}, {0, h}},
            {centre + QPointF(0, radius), {h, 0}, {-h, 0}},
            {centre + QPointF(-radius, 0), {0, h}, {0, -h}}};
}

const QColor ink(34, 30, 48);

struct LibraryShape
{
    const char* name;
    std::function<void(Maker&)> draw;
};

const LibraryShape libraryShapes[] = {
    {"star",
     [](Maker& m) {
         m.shape(polygon(5, 240, 100, {400, 400}), QColor(255, 196, 45), ink, 3);
     }},
    {"circle",
     [](Maker& m) {
         m.shape(circle({400, 400}, 220), QColor(86, 170, 232), ink, 3);
     }},
    {"heart",
     [](Maker& m) {
         m.shape({{{400, 290}, {-20, -90}, {20, -90}},
                  {{640, 330}, {0, -150}, {0, 120}},
                  {{400, 640}, {140, -110}, {-140, -110}},
                  {{160, 330}, {0, 120}, {0, -150}}},
                 QColor(229, 72, 88), ink, 3);
     }},
    {"arrow",
     [](Maker& m) {
         m.shape({{{180, 340}, {}, {}},
                  {{430, 340}, {}, {}},
                  {{430, 230}, {}, {}},
                  {{640, 400}, {}, {}},
                  {{430, 570}, {}, {}},
                  {{430, 460}, {}, {}},
                  {{180, 460}, {}, {}}},
                 QColor(110, 200, 120), ink, 3);
     }},
    {"speech-bubble",
     [](Maker& m) {
         m.shape({{{400, 200}, {-150, 0}, {150, 0}},
                  {{650, 360}, {0, -100}, {0, 100}},
                  {{420, 520}, {110, 0}, {-20, 0}},
                  {{300, 620}, {}, {}},
                  {{320, 510}, {}, {-120, -20}},
                  {{150, 360}, {0, 100}, {0, -100}}},
                 QColor(250, 250, 246), ink, 3);
     }},
};

bool makeLibraryShape(const LibraryShape& item, const QString& folder)
{
    Maker maker;
    maker.drawn.width = 800;
    maker.drawn.height = 800;
    item.draw(maker);
    const QString base = folder + "/" + item.name;
    return maker.save(base + ".lmv") && maker.picture().save(base + ".png", "PNG");
}

// A ball that falls, squashes on the floor and rises again over one second.
bool makeBouncingBall(const QString& path)
{
    Maker maker;
    CDrawn& d = maker.drawn;
    d.frameEnd = 24;
    d.frameRate = 24;
    d.backgroundColor = QColor(246, 241, 230);
    C2DMesh* floor = maker.shape(
        {{{200, 900}, {}, {}}, {{1720, 900}, {}, {}}, {{1720, 960}, {}, {}}, {{200, 960}, {}, {}}},
        QColor(120, 96, 80), ink, 2);
    (void)floor;
    C2DMesh* ball = maker.shape(circle({960, 300}, 110), QColor(229, 72, 88), ink, 3);
    float previous = 0.0f;
    for (int frame = 0; frame <= d.frameEnd; ++frame) {
        d.setCurrentFrame(frame);
        const double t = double(frame) / d.frameEnd;
        const float height = float(490 * (1 - std::pow(std::abs(2 * t - 1), 2.0)));
        const float drop = 490.0f - height;
        Maker::move(ball, 0, drop - previous);
        previous = drop;
    }
    d.setCurrentFrame(0);
    d.keyFrames = {{0, 1}, {12, 2}, {24, 0}};
    C2DMesh* group = d.createGroup(ball, "Ball", true);
    d.tracks[0].name = "Bounce";
    d.tracks[0].group = group;
    return maker.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(data + "/shapes");
    QDir().mkpath(data + "/examples");
    bool ok = true;
    for (const LibraryShape& item : libraryShapes)
        ok = makeLibraryShape(item, data + "/shapes") && ok;
    ok = makeBouncingBall(data + "/examples/bouncing-ball.lmv") && ok;
    return ok ? 0 : 1;
}
