/*
 * Rebuilds a picture mesh's outline points and draws its textured quad on each call of drawMesh,
 * working from the four corners mapped to screen pixels. The steps run from cheapest to dearest:
 * corner count, visibility, picture, then drawing. A mesh that fails one of them ends the call
 * with its outline points cleared. Separately, a transparency change made on the first corner's
 * pen is copied to the pens of the other corners.
 */
#include "tools/image/CImageMeshRender.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QRect>
#include <algorithm>
#include <array>

namespace {

constexpr int kCornerCount = 4;

} // namespace

CImageMeshRender::CImageMeshRender(CRenderArea* canvas) : C2DMeshRender(canvas, ToolKind::Image) {}

void CImageMeshRender::finishDrawing()
{
    setDrawingState(DrawingState::Idle);
}

void CImageMeshRender::onMousePress(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CImageMeshRender::onMouseMove(int x, int y, int buttons)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(buttons)
}

void CImageMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
}

void CImageMeshRender::drawMesh(C2DMesh* mesh)
{
    // Cleared before the checks, so a skipped picture leaves no stale outline behind.
    mesh->clearRenderPoints();
    if (mesh->vertexCount() != kCornerCount)
        return;
    std::array<QPointF, kCornerCount> corners;
    for (int i = 0; i < kCornerCount; ++i) {
        const C2DVertex* v = mesh->vertices[size_t(i)];
        corners[size_t(i)] = screenPoint(v->x, v->y);
    }

    // Export skips this test, since it compares against the size of the canvas and not of the
    // exported image.
    if (!canvas->exportMode) {
        const auto [minX, maxX] =
            std::minmax({corners[0].x(), corners[1].x(), corners[2].x(), corners[3].x()});
        const auto [minY, maxY] =
            std::minmax({corners[0].y(), corners[1].y(), corners[2].y(), corners[3].y()});
        // QRect's two-point form takes an inclusive bottom right corner, hence the - 1: corners
        // from x 10 to 110 give a right edge of 109 and a width of 100.
        const QRect box(QPoint(int(minX), int(minY)), QPoint(int(maxX) - 1, int(maxY) - 1));
        const QRect view(QPoint(0, 0), QPoint(canvas->width() - 1, canvas->height() - 1));
        if (box.intersected(view).isNull())
            return;
    }

    const CPen* firstPen = mesh->vertices[0]->pen;
    CTexture* picture = firstPen ? firstPen->texture : nullptr;
    if (!picture) {
        qDebug("Image NULL");
        return;
    }
    // Five points close the outline: at i = 4 the remainder is 0, so corner 0 is added again.
    for (int i = 0; i <= kCornerCount; ++i) {
        const size_t corner = size_t(i % kCornerCount);
        mesh->addRenderPoint(float(corners[corner].x()), float(corners[corner].y()),
                             mesh->vertices[corner]);
    }
    canvas->currentTarget->drawImageQuad(
        float(corners[0].x()), float(corners[0].y()), float(corners[1].x()), float(corners[1].y()),
        float(corners[2].x()), float(corners[2].y()), float(corners[3].x()), float(corners[3].y()),
        picture->glTextureId, float(mesh->fillColor.alphaF()));
}

// The four corners of a picture keep one transparency: the first corner's is the picture's.
void CImageMeshRender::applyMeshWideProperty(C2DMesh* mesh, int property)
{
    // At least two vertices are required, which also makes the access to vertices[0] valid.
    if (property != MeshWideProperty::PenTransparency || !mesh || mesh->vertexCount() < 2)
        return;
    const CPen* first = mesh->vertices[0]->pen;
    if (!first)
        return;
    for (size_t i = 1; i < mesh->vertices.size(); ++i)
        if (CPen* p = mesh->vertices[i]->pen)
            p->alphaV = first->alphaV;
}
