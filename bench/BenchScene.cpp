/*
 * Fills a drawing with closed filled shapes or brush strokes from a seeded generator. For each
 * one, a tool of the host makes the mesh, points are added with a shared pen and keyed frame by
 * frame, and the mesh is then appended. Each call draws its values from one random sequence, so an
 * added or removed draw changes what is generated after it, and with it the scene being measured.
 */
#include "BenchScene.h"

#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "model/IDrawnHost.h"
#include "model/IMeshTool.h"

#include <QColor>
#include <QRandomGenerator>

#include <cmath>

namespace bench {

namespace {

constexpr int kPenTool = 100;
constexpr int kBrushTool = 101;
constexpr float kOutlineWidth = 3.0f;

QColor randomColour(QRandomGenerator& random)
{
    return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
}

// Every key of v: a slow circle around the start point, its own phase per point.
void keyOverFrames(C2DVertex& v, int frames, float phase, float reach)
{
    v.keyFrames.resize(frames);
    for (int f = 0; f < frames; ++f) {
        // The turn stops one step short of closing: of 48 frames, frame 12 is a quarter turn and
        // frame 47 is 47/48, so looping back to frame 0 repeats no pose.
        const float a = phase + 6.2831853f * float(f) / float(frames);
        C2DKeyFrame& key = v.keyFrames[f];
        key.x = v.x + reach * std::cos(a);
        key.y = v.y + reach * std::sin(a);
        key.cp1 = {key.x, key.y};
        key.cp2 = {key.x, key.y};
        key.width = kOutlineWidth;
        key.alpha = 1.0f;
    }
}

} // namespace

void addShapes(CDrawn& drawn, IDrawnHost& host, int count, int frames, quint32 seed)
{
    QRandomGenerator random(seed);
    CPen pen;
    pen.width = kOutlineWidth;
    pen.minWidth = pen.maxWidth = kOutlineWidth;
    pen.setSizeDynamicsEnabled(false);
    for (int s = 0; s < count; ++s) {
        C2DMesh* mesh = host.toolById(kPenTool)->createMesh();
        mesh->isClosed = true;
        mesh->isOpaque = true;
        mesh->fillColor = randomColour(random);
        mesh->foregroundColor = randomColour(random);
        pen.color = mesh->foregroundColor;
        const float radius = 30.0f + float(random.bounded(60.0));
        // For radius 60, cx runs from 60 to under 1860, so the resting shape fits the page; its
        // motion of a tenth of the radius can carry a point up to 6 px past the edge.
        const float cx = radius + float(random.bounded(double(kPageWidth) - 2 * radius));
        const float cy = radius + float(random.bounded(double(kPageHeight) - 2 * radius));
        for (int p = 0; p < kPoints; ++p) {
            const float a = 6.2831853f * float(p) / float(kPoints);
            const float r = radius * (0.8f + 0.2f * float(random.generateDouble()));
            C2DVertex* v = mesh->addVertex(cx + r * std::cos(a), cy + r * std::sin(a), &pen, -1);
            keyOverFrames(*v, frames, float(random.bounded(6.28)), 0.1f * radius);
        }
        drawn.meshes()->append(mesh);
    }
    // The end is inclusive: 48 frames give 0 to 47. With a count of 0 the range is still set.
    drawn.frameStart = 0;
    drawn.frameEnd = frames - 1;
}

void addBrushStrokes(CDrawn& drawn, IDrawnHost& host, int count, quint32 seed)
{
    if (drawn.textures.empty())
        drawn.loadDefaultTextures();
    CTexture* texture = drawn.textures.empty() ? nullptr : drawn.textures.front();
    QRandomGenerator random(seed);
    CPen pen;
    pen.width = 0.5f; // stamps of half the texture, 32 px
    pen.texture = texture;
    if (texture)
        pen.textureName = texture->textureName;
    for (int s = 0; s < count; ++s) {
        C2DMesh* mesh = host.toolById(kBrushTool)->createMesh();
        pen.color = randomColour(random);
        mesh->foregroundColor = pen.color;
        float x = float(random.bounded(kPageWidth));
        float y = float(random.bounded(kPageHeight));
        for (int p = 0; p < kPoints; ++p) {
            C2DVertex* v = mesh->addVertex(x, y, &pen, -1);
            // Zero reach gives every frame the same pose, so the strokes carry keys but stand
            // still.
            keyOverFrames(*v, kFrames, 0.0f, 0.0f);
            // x changes by -10 to under 30, so strokes drift right and may leave the page.
            x += float(random.bounded(40.0)) - 10.0f;
            y += float(random.bounded(40.0)) - 20.0f;
        }
        drawn.meshes()->append(mesh);
    }
}

} // namespace bench
