/*
 * Gives the brush and eraser tools their shared work on strokes, the pen and the document's
 * default texture. takeDefaultBrush relies on ensureDefaultBrushTexture, which registers the
 * texture at first need and finds it by name afterwards. Attaching goes through the selected
 * shapes, detaching through the owners the stroke itself lists.
 */
#include "tools/BrushStrokeSupport.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QRect>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefaultTextureName = QStringLiteral("brush");
const QString kDefaultTextureImage = QStringLiteral(":images/brush.png");
constexpr float kAngleIncStep = 5.0f; // degrees

} // namespace

CTexture* ensureDefaultBrushTexture(CRenderArea* canvas)
{
    if (!canvas || !canvas->drawn)
        return nullptr;
    // A document that brings its own "brush" keeps it.
    CTexture* texture = canvas->drawn->textureByName(kDefaultTextureName);
    if (texture)
        return texture;
    auto* created = new CTexture(kDefaultTextureName);
    created->load(kDefaultTextureImage);
    if (canvas->isValid())
        canvas->makeCurrent();
    // Passes on what addTexture returns, so callers hold the document's pointer rather than the
    // local one.
    return canvas->drawn->addTexture(created);
}

void takeDefaultBrush(C2DMeshRender* tool)
{
    CRenderArea* canvas = tool->canvas;
    // Without a document the tool keeps the default texture it already had.
    if (canvas && canvas->drawn)
        tool->defaultBrushTexture = ensureDefaultBrushTexture(canvas);
    CTexture* texture = tool->defaultBrushTexture;
    tool->pen->texture = texture;
    tool->pen->textureName = texture ? texture->textureName : QString();
    tool->pen->color = QColor(0, 0, 0, 255);
    tool->contourColor = QColor(0, 0, 0, 255);
}

bool isStrokeOutsideCanvas(const CRenderArea* canvas, const C2DMesh* stroke)
{
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const C2DVertex* v : stroke->vertices) {
        const float x = v->x * canvas->zoom + canvas->panX;
        const float y = v->y * canvas->zoom + canvas->panY;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const int left = int(minX);
    const int top = int(minY);
    // The right and bottom of a QRect are inclusive, hence the -1: x from 10 to 40 gives 10..39. A
    // dot at 10 gives right 9, which the next test widens to 15 so that the box is not empty.
    int right = left + int(maxX - minX) - 1;
    int bottom = top + int(maxY - minY) - 1;
    if (right < left)
        right = left + 5;
    if (bottom < top)
        bottom = top + 5;
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    const QRect view(QPoint(0, 0), QPoint(canvas->width() - 1, canvas->height() - 1));
    return !box.intersects(view) && !view.contains(box);
}

void attachStrokeToSelectedShapes(CRenderArea* canvas, C2DMesh* stroke)
{
    if (!stroke || canvas->selectionMesh->vertices.empty())
        return;
    // The stroke may itself be among the selected meshes and must not become its own brush.
    for (C2DMesh* mesh : canvas->selectedMeshes(true, false))
        if (mesh != stroke && mesh->kind == toInt(ToolId::Pen))
            mesh->addBrush(stroke);
}

void detachStrokeFromShapes(C2DMesh* stroke)
{
    // A shape holds the stroke exactly when the stroke lists it as an owner, so the owners are
    // all there is to visit.
    const std::vector<C2DMesh*> owners = stroke->brushOwners;
    // Walks a copy of the list, since taking the stroke out of an owner can alter brushOwners
    // during the loop.
    for (C2DMesh* owner : owners)
        owner->removeBrush(stroke);
}

bool stepAngleIncrement(CPen* pen, int key)
{
    switch (key) {
    case Qt::Key_F8:
        // The angle is not wrapped at 360: it adds up over repeated presses.
        pen->angleInc += kAngleIncStep;
        return true;
    case Qt::Key_F9:
        pen->angleInc -= kAngleIncStep;
        return true;
    case Qt::Key_F10:
        pen->angleInc = 0.0f;
        return true;
    default:
        return false;
    }
}

int wholeNoise(float value)
{
    // 2.7 gives 2; 0.9 and any negative value give 0.
    return value >= 1.0f ? int(value) : 0;
}

double blendAngles(double from, double to, double t)
{
    const double a = qDegreesToRadians(from);
    const double b = qDegreesToRadians(to);
    // Blending directions instead of numbers takes the short way round: 350 and 10 at 0.5 give
    // about 0, not 180. The result lies within -180 to 180, and the steps are not even: 0 to 90 at
    // 0.25 gives about 18.4.
    return qRadiansToDegrees(std::atan2((1 - t) * std::sin(a) + t * std::sin(b),
                                        (1 - t) * std::cos(a) + t * std::cos(b)));
}
