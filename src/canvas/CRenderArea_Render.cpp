// The render loop: layer cache, meshes through their tools, overlays, page and heads-up icons.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CanvasSettings.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CTexture.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <chrono>

namespace {
// Adds the time until the end of its scope to a total.
class TimeInto
{
public:
    // The clock starts when the object is built and the time is added on every way out of the
    // scope, early returns included. The total is held by reference and must outlive the object.
    explicit TimeInto(std::chrono::steady_clock::duration& total) : m_total(total) {}
    ~TimeInto() { m_total += std::chrono::steady_clock::now() - m_start; }
    // A copy would add the same span a second time.
    TimeInto(const TimeInto&) = delete;
    TimeInto& operator=(const TimeInto&) = delete;

private:
    std::chrono::steady_clock::duration& m_total;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Clear colours are premultiplied, as every target holds premultiplied pixels.
void clearToPremultiplied(const QColor& colour)
{
    // Red at alpha 0.5 clears to (0.5, 0, 0, 0.5). Clearing to (1, 0, 0, 0.5) would look too
    // bright once blended as premultiplied.
    const float a = float(colour.alphaF());
    glClearColor(float(colour.redF()) * a, float(colour.greenF()) * a, float(colour.blueF()) * a,
                 a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A mesh for which toolOf finds no tool is skipped without a message.
void drawWithOwner(C2DMesh* mesh)
{
    if (C2DMeshRender* tool = toolOf(mesh))
        tool->drawMesh(mesh);
}
} // namespace

QRect CRenderArea::renderBackRect() const
{
    return QRect(0, 0, renderBackSize.width, renderBackSize.height);
}

void CRenderArea::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    // An export is filling the targets tile by tile; a paint in between would render over them.
    if (exportMode)
        return;
    renderFrame();
}

// Draws one frame in one of two ways. On screen it renders into mainTarget, composes that to the
// window, adds the overlays and swaps. In export mode it renders the meshes into currentTarget on
// the export background and stops there, leaving the tile for applyPostEffects.
void CRenderArea::renderFrame()
{
    if (!mainTarget || !drawn)
        return;
    const TimeInto timed(renderTime);
    makeCurrent();
    int start = 0;
    CGLPrimitives* output = currentTarget;
    if (exportMode) {
        currentTarget->bind(true, true);
        clearToPremultiplied(exportBackground);
    } else {
        // Drawing goes through currentTarget, so it is pointed at mainTarget for the length of the
        // frame and put back from output afterwards.
        currentTarget = mainTarget;
        if (canvasSettings::isLayerCacheEnabled()) {
            renderLayerCache(start);
        } else {
            mainTarget->bind(true, true);
        }
    }
    drawMeshesFrom(start);
    if (!exportMode)
        drawInteractiveOverlays();
    // The release must come while currentTarget still names the target that was bound above.
    currentTarget->release(true, renderBackRect());
    if (!exportMode) {
        // Restored before composing, because the glare chain writes its result to currentTarget
        // and would otherwise overwrite mainTarget.
        currentTarget = output;
        composeToScreen();
        drawPageOverlays();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    doneCurrent();
    if (exportMode)
        return;
    // The painter opens after doneCurrent and has ended when the function returns, so its text is
    // part of the frame that swapBuffers then shows.
    paintToolOverlays();
    swapBuffers();
}

// Gives the index of the first mesh to redraw each frame; those below it come from the cache. With
// 6 meshes and edited ones at 2 and 4 the result is 2, so 0 and 1 are cached. With nothing edited
// only the top mesh is redrawn. An empty drawing gives -1.
qint64 CRenderArea::automaticSplitIndex() const
{
    const CMeshList* meshes = drawnMeshes();
    const qint64 count = meshes ? meshes->count() : 0;
    const std::vector<C2DMesh*> edited = selectedMeshes(false, false);
    if (edited.empty())
        return count - 1;
    int lowest = INT_MAX;
    for (const C2DMesh* mesh : edited)
        lowest = std::min(lowest, mesh->drawOrderIndex());
    // A mesh that reports a negative position gives no usable split, so the case without a
    // selection applies.
    return lowest < 0 ? count - 1 : lowest;
}

void CRenderArea::renderLayerCache(int& start)
{
    // A cacheSplitIndex of 0 or more overrides the automatic split for one frame and is then reset
    // to -1.
    qint64 n = cacheSplitIndex;
    if (n >= 0)
        cacheSplitIndex = -1;
    else
        n = automaticSplitIndex();

    CMeshList* meshes = drawnMeshes();
    // Must be set before the page is drawn, as drawPage draws through currentTarget.
    currentTarget = layerCacheTarget;
    // The cache is redrawn only when the split, zoom, pan or page colour differs from the last
    // time. The contents of the cached meshes are not part of this key.
    const bool keyChanged = n != layerCacheSplitKey || zoom != layerCacheZoomKey ||
                            panX != layerCachePanXKey || panY != layerCachePanYKey ||
                            drawn->backgroundColor != layerCachePageKey;
    if (keyChanged) {
        layerCacheSplitKey = n;
        layerCacheZoomKey = zoom;
        layerCachePanXKey = panX;
        layerCachePanYKey = panY;
        layerCachePageKey = drawn->backgroundColor;
        layerCacheTarget->bind(true, true);
        // Only an opaque page goes into the cache. Otherwise the cache stays transparent there,
        // and the checkerboard that composeToScreen draws beneath the frame shows through.
        if (drawn->backgroundColor.alphaF() == 1.0)
            drawPage(true);
        for (qint64 i = 0; i < n && meshes && i < meshes->count(); ++i) {
            C2DMesh* mesh = meshes->at(int(i));
            if (mesh->isHidden)
                continue;
            mesh->overlayDrawn = false;
            drawWithOwner(mesh);
        }
        layerCacheTarget->release(true, renderBackRect());
    }
    currentTarget = mainTarget;
    mainTarget->bind(true, true);
    // The cached picture goes in first, because the remaining meshes are painted over it.
    layerCacheTarget->drawTextureRegion(renderBackRect());
    // An index of -1 from an empty drawing becomes 0, so the mesh loop never starts below the
    // list.
    start = int(std::max<qint64>(n, 0));
}

void CRenderArea::drawMeshesFrom(int start)
{
    // Isolated meshes replace the normal pass: they are drawn in the order of their own container
    // and start is ignored.
    if (!isolatedMeshes.isEmpty()) {
        for (C2DMesh* mesh : std::as_const(isolatedMeshes))
            if (!mesh->isHidden)
                drawWithOwner(mesh);
        return;
    }
    CMeshList* meshes = drawnMeshes();
    if (!meshes)
        return;
    // Ascending order paints from bottom to top, so a higher index covers a lower one.
    for (qint64 i = start; i < meshes->count(); ++i) {
        C2DMesh* mesh = meshes->at(int(i));
        if (mesh->isHidden)
            continue;
        mesh->overlayDrawn = false;
        drawWithOwner(mesh);
    }
}

// Runs while mainTarget is still bound, so these overlays become part of the frame and pass
// through the post effects. Exports skip it.
void CRenderArea::drawInteractiveOverlays()
{
    CMeshList* meshes = drawnMeshes();
    if (editionMode && selectionOps) {
        // The list is emptied for each frame before the meshes' edit overlays are drawn, so
        // entries from the previous frame do not pile up.
        selectionOps->highlightedVertices().clear();
        const bool bonesOnly = canvasSettings::isQKeyPressed();
        for (qint64 i = 0; meshes && i < meshes->count(); ++i) {
            C2DMesh* mesh = meshes->at(int(i));
            if (mesh->isHidden)
                continue;
            C2DMeshRender* owner = toolOf(mesh);
            if (bonesOnly) {
                // The null test on owner comes first; without it a mesh with no tool would match a
                // bonesRender that is also null.
                if (owner && owner == bonesRender)
                    bonesRender->drawEditOverlay(mesh);
            } else if (owner) {
                owner->drawEditOverlay(mesh);
            }
        }
        selectionRender->drawMesh(selectionMesh.get());
    }
    // A pending preview is drawn even when the pointer is outside the canvas, at the position
    // already stored. The flag is cleared after that one frame.
    if (activeTool && (underMouse() || previewPending)) {
        // A pointer that rested on the canvas since it appeared, or came back over it when a
        // menu or dialog closed, has not moved yet: take its place from the system rather than
        // drawing the preview in the corner or where the pointer last left.
        if (!previewPending && (previewPos.isNull() || pointerLeft)) {
            previewPos = mapFromGlobal(QCursor::pos());
            pointerLeft = false;
        }
        activeTool->drawCursorPreview(previewPos.x(), previewPos.y());
        previewPending = false;
    }
    drawHeadsUpIcons();
}

void CRenderArea::drawHeadsUpIcons()
{
    const int w = width();
    const int h = height();
    const auto stampIcon = [this](CTexture* texture, float x, float y, float size, float angle) {
        // An icon whose texture is missing is left out.
        if (texture)
            currentTarget->drawStamp(x, y, texture->glTextureId, int(size), int(size), Qt::black,
                                     1.0f, angle, false, false);
    };
    if (hasLockedSpotlight())
        stampIcon(spotlightTexture, 48, 48, 48, 0);
    if (canvasSettings::isQKeyPressed() && editionMode)
        stampIcon(spotlightOnlyBonesTexture, float(w - 48), 48, 48, 0);
    if (boneAsParentTimer.isActive()) {
        stampIcon(boneAsParentTexture2, float(boneAsParentMarker.firstPos.x()),
                  float(boneAsParentMarker.firstPos.y()), boneAsParentMarker.firstSize,
                  float(boneAsParentTicks * 15));
        stampIcon(boneAsParentTexture1, float(boneAsParentMarker.secondPos.x()),
                  float(boneAsParentMarker.secondPos.y()), boneAsParentMarker.secondSize, 0);
    }
    if (mainWindow->isPlaying()) {
        // Counts the player's interval once per painted frame, not real time. At an interval of
        // 100 the sum reaches 500 on the fifth frame, and the two icons swap.
        playingIndicatorTime += mainWindow->playerInterval();
        if (playingIndicatorTime > 499) {
            playingIndicatorTime = 0;
            currentPlayingTexture =
                currentPlayingTexture == playingTexture1 ? playingTexture2 : playingTexture1;
        }
        if (CTexture* icon = currentPlayingTexture)
            currentTarget->drawStamp(float(w - 40), float(h - 40), icon->glTextureId, icon->width(),
                                     icon->height(), Qt::black, 1.0f, 0, false, false);
    }
}

void CRenderArea::paintToolOverlays()
{
    QPainter painter(this);
    // The empty pair makes the painter set up its own GL state again, since the frame was drawn
    // with direct GL calls.
    painter.beginNativePainting();
    painter.endNativePainting();
    if (editionMode) {
        QFont font = painter.font();
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(Qt::darkBlue);
        if (CMeshList* meshes = drawnMeshes()) {
            for (qint64 i = 0; i < meshes->count(); ++i) {
                C2DMesh* mesh = meshes->at(int(i));
                C2DMeshRender* owner = toolOf(mesh);
                if (owner && owner->hasPainterOverlay())
                    owner->paintOverlay(mesh, &painter);
            }
        }
    }
    // These tools are called without a mesh and also outside edition mode, so their paintOverlay
    // must accept null.
    for (C2DMeshRender* tool : editListeningTools)
        if (tool->hasPainterOverlay())
            tool->paintOverlay(nullptr, &painter);
}

// With intoCache set, only the page rectangle is drawn into the target that is already bound.
// Otherwise the window's viewport and projection are set, the window is cleared and the grey
// surround comes first.
void CRenderArea::drawPage(bool intoCache)
{
    const int w = width();
    const int h = height();
    CGLPrimitives* target = currentTarget;
    if (!intoCache) {
        glDisable(GL_LIGHTING);
        const qreal ratio = devicePixelRatioF();
        // The viewport counts device pixels while the projection below keeps widget units. At a
        // ratio of 2, a widget 800 wide gets a viewport of 1600 but is still addressed from 0 to
        // 800.
        glViewport(0, 0, int(w * ratio), int(h * ratio));
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, h, 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        const bool highProfile = canvasSettings::isHighProfileRendering();
        const int e = highProfile ? 0 : 20;
        const int top = highProfile ? 110 : 70;
        target->drawGradientRect(0, 0, float(w + e), float(h + e), QColor(60, 60, 60),
                                 QColor(top, top, top));
    }
    const int left = int(panX);
    const int topEdge = int(panY);
    // The casts cut the page edges to whole pixels: a width of 1001 at zoom 0.5 and pan 10 ends at
    // 510, not 510.5.
    const int right = int(float(drawn->width) * zoom + panX);
    const int bottom = int(float(drawn->height) * zoom + panY);
    const QColor background = drawn->backgroundColor;
    if (background.alphaF() < 1.0) {
        target->drawTiledImage(float(left), float(topEdge), float(right - left),
                               float(bottom - topEdge), checkerboardTexture);
    } else {
        target->drawGradientRect(float(left), float(topEdge), float(right - left),
                                 float(bottom - topEdge), background, background);
    }
}

// Runs after composeToScreen and draws in the projection drawPage left, so contour and grid lie
// over the finished frame and the post effects do not change them.
void CRenderArea::drawPageOverlays()
{
    CGLPrimitives* target = currentTarget;
    const float right = float(drawn->width) * zoom + panX;
    const float bottom = float(drawn->height) * zoom + panY;
    if (canvasSettings::drawPageDottedContour()) {
        const QColor page = drawn->backgroundColor;
        // The contour takes the inverse of the page colour to stand out from it: a white page gets
        // black dots, and (255, 200, 0) gets (0, 55, 255).
        const QColor ink(255 - page.red(), 255 - page.green(), 255 - page.blue(), 200);
        const float x1 = panX;
        const float y1 = panY;
        const float x2 = right + 0.5f;
        const float y2 = bottom + 0.5f;
        target->drawStippledLine(x1, y1, x2, y1, 1.0f, ink);
        target->drawStippledLine(x2, y1, x2, y2, 1.0f, ink);
        target->drawStippledLine(x2, y2, x1, y2, 1.0f, ink);
        target->drawStippledLine(x1, y2, x1, y1, 1.0f, ink);
    }
    // A cell of 0 or less (from a damaged file) would never advance: no grid then.
    const int cellWidth = drawn->gridSize.width();
    const int cellHeight = drawn->gridSize.height();
    if (!drawn->gridEnabled || cellWidth <= 0 || cellHeight <= 0)
        return;
    target->beginSmoothDrawing();
    // Steps in document units and scales afterwards, so the lines keep their place on the page at
    // any zoom. A width of 100 with cells of 30 gives lines at 0, 30, 60 and 90.
    for (int x = 0; x < drawn->width; x += cellWidth) {
        const float sx = float(x) * zoom + panX;
        target->drawLine(sx, panY, sx, bottom, drawn->gridLineWidth, drawn->gridColor);
    }
    for (int y = 0; y < drawn->height; y += cellHeight) {
        const float sy = float(y) * zoom + panY;
        target->drawLine(panX, sy, right, sy, drawn->gridLineWidth, drawn->gridColor);
    }
    CGLPrimitives::endSmoothDrawing();
}

void CRenderArea::startBoneAsParentMarker()
{
    boneAsParentTicks = 0;
    // Called directly so the marker appears at once and not only after the first 100 ms.
    onBoneAsParentTimerTimeout();
    boneAsParentTimer.start(100);
}

// The second icon shrinks through 80, 65, 50 and 35 on ticks 1 to 4, while the first turns by 15
// degrees a tick. The fifth tick stops the timer, and the update below then repaints the canvas
// without the icons.
void CRenderArea::onBoneAsParentTimerTimeout()
{
    boneAsParentTicks += 1;
    if (boneAsParentTicks > 4) {
        boneAsParentTimer.stop();
    } else {
        boneAsParentMarker.firstSize = 48;
        boneAsParentMarker.firstPos = QPoint(width() - 48, height() - 48);
        boneAsParentMarker.secondSize =
            boneAsParentTicks == 1 ? 80.0f : boneAsParentMarker.secondSize - 15.0f;
        boneAsParentMarker.secondPos = QPoint(width() - 35, height() - 54);
    }
    update();
}
