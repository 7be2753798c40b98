// Exports: every image, sequence, sheet and video is rendered by the canvas's own render loop,
// one target-sized tile at a time, and assembled row by row into one image.
#include "CRenderArea.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CShaderEffect.h"
#include "canvas/ExportImageRing.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IExportForms.h"
#include "canvas/PngSequenceWriter.h"
#include "canvas/ScanLineCopy.h"
#include "canvas/TilePlan.h"

#include "base/CAtomicFile.h"
#include "base/ImageHelpers.h"
#include "base/WriteFailure.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CPostEffects.h"
#include "model/EmptyStepGuard.h"
#include "widgets/CBuffer.h"
#include "widgets/ImageCleanup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGLFramebufferObject>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int superSampling = 4;

// The framebuffer's pixels, top row first. Targets hold premultiplied colour.
QImage readFramebuffer(QGLFramebufferObject* fbo)
{
    QImage image(fbo->size(), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return image;
    fbo->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, fbo->width(), fbo->height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    fbo->release();
    return image.mirrored();
}

// A transparent image of the export's size; null when it cannot be allocated.
QImage newExportImage(float width, float height, QImage::Format format)
{
    if (!(width >= 1 && height >= 1))
        return {};
    QImage image(int(width), int(height), format);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

bool anyPostEffect(const CDrawn& drawn)
{
    return drawn.postEffects.isSaturationEnabled() || drawn.postEffects.isExposureEnabled() ||
           drawn.postEffects.isGlareEnabled();
}

QString noMemoryText(qint64 width, qint64 height)
{
    return QCoreApplication::translate("CRenderArea",
                                       "There is not enough memory for an image of %1 x %2 "
                                       "pixels. Try a smaller page or no super sampling.")
        .arg(width)
        .arg(height);
}

// `reason`: what the system said, when it said anything.
QString unwritableText(const QString& path, const QString& reason = QString())
{
    return writeFailureText(path, reason);
}

// What the export of one frame or page ended with; an empty text means success.
struct ExportOutcome
{
    QString failure;
    bool failed() const { return !failure.isEmpty(); }
};

} // namespace

// The framebuffer that holds the finished tile: the post effects' result, or the anti-aliasing
// filter's when the targets are not multisampled, or the tile as drawn.
static QGLFramebufferObject* renderedTile(CRenderArea& canvas, const CTileRenderChoices& choices)
{
    if (choices.passes && choices.effectsOnTiles && anyPostEffect(*canvas.drawn)) {
        canvas.applyPostEffects(canvas.shaderAntiAliasing);
        canvas.makeCurrent();
        return canvas.readBackFbo;
    }
    if (choices.passes && canvas.shaderAntiAliasing && canvas.antiAliasShader) {
        CShaderEffect* filter = canvas.antiAliasShader;
        filter->bind();
        filter->setUniformTexture("u_texture0", 0, canvas.currentTarget->textureFbo()->texture());
        filter->setUniformFloat("blurFactor", 0.01f);
        filter->setUniformFloat("www", float(canvas.renderBackSize.width));
        filter->setUniformFloat("hhh", float(canvas.renderBackSize.height));
        canvas.auxTarget->bind(true, true);
        canvas.auxTarget->blitFrom(0, 0, canvas.currentTarget, true, choices.premultipliedBlit);
        canvas.auxTarget->release(true, QRect());
        filter->release();
        return canvas.auxTarget->textureFbo();
    }
    return canvas.currentTarget->textureFbo();
}

// Premultiplied pixels of a rectangle made straight, in place.
static void unpremultiply(QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] = qUnpremultiply(row[x]);
    }
}

// The GL order of a 32-bit image's bytes; 0 when it has none.
static GLenum readFormatOf(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGBA8888_Premultiplied:
        return GL_RGBA;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_ARGB32:
        return GL_BGRA;
    default:
        return 0;
    }
}

// Reads the tile's `used` pixels (counted from its top-left) straight into the image's rows at
// `at`, bottom row first as GL gives them: the image fills bottom up, tile by tile, and is
// turned upright once it is whole (uprightAfterReading). Targets hold premultiplied colour; an
// image of straight alpha is made straight where the tile landed.
static void readTileInto(QGLFramebufferObject* source, const QRect& used, QImage& image,
                         const QPoint& at)
{
    const QRect into = QRect(at, used.size()).intersected(image.rect());
    if (into.isEmpty())
        return;
    const GLenum format = readFormatOf(image);
    if (!format) {
        copyScanLines(readFramebuffer(source), used, image, at);
        return;
    }
    const QPoint from = used.topLeft() + (into.topLeft() - at);
    const QRect stored(into.left(), image.height() - into.bottom() - 1, into.width(),
                       into.height());
    source->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, int(image.bytesPerLine() / 4));
    glReadPixels(from.x(), source->height() - from.y() - into.height(), into.width(), into.height(),
                 format, GL_UNSIGNED_BYTE,
                 image.scanLine(stored.top()) + size_t(stored.left()) * 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    source->release();
    if (image.format() == QImage::Format_ARGB32)
        unpremultiply(image, stored);
}

// Turns an image whose tiles were all read by readTileInto upright, in place.
static void uprightAfterReading(QImage& image)
{
    if (!readFormatOf(image))
        return; // its tiles were copied upright
    const size_t bytes = size_t(image.bytesPerLine());
    for (int top = 0, bottom = image.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.scanLine(top), image.scanLine(top) + bytes, image.scanLine(bottom));
}

// How far the post effects look around a pixel, on a target side of `side` pixels: the glare's
// blur radius, and the texel that filtering reads beyond it.
static int effectReach(const CPostEffects& effects, int side)
{
    if (!effects.isGlareEnabled())
        return 0;
    const float blur = std::fabs(effects.blurAmount());
    return std::isfinite(blur) && blur < float(side) ? int(std::ceil(blur)) + 2 : side;
}

// The image over the export background as the current target's texture, laid out as a render
// of it would be: its top-left at the target's top-left. False when memory runs out.
static bool loadIntoCurrentTarget(CRenderArea& canvas, const QImage& image,
                                  const QColor& background)
{
    QGLFramebufferObject* fbo = canvas.currentTarget->textureFbo();
    QImage pixels(fbo->size(), QImage::Format_RGBA8888_Premultiplied);
    if (pixels.isNull())
        return false;
    pixels.fill(background);
    copyScanLines(image, image.rect(), pixels, QPoint(0, 0));
    pixels = pixels.mirrored(); // GL rows run bottom up
    if (pixels.isNull())
        return false;
    glBindTexture(GL_TEXTURE_2D, fbo->texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width(), pixels.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// The post effects over a finished page, in target-sized windows that overlap by the glare's
// reach: every pixel sees as much around it as in a single render of the page, so no window
// edge cuts the glow. Around the page the windows hold the export background, as a render does.
// Null when memory runs out.
static QImage applyPostEffectsToPage(CRenderArea& canvas, const QImage& page,
                                     const QColor& background)
{
    const CPostEffects& effects = canvas.drawn->postEffects;
    const int width = canvas.renderBackSize.width;
    const int height = canvas.renderBackSize.height;
    // A straight page is read premultiplied, as GL gives it, and converted once it is whole,
    // with the conversion its windows always went through.
    const bool straight = page.format() == QImage::Format_ARGB32;
    QImage result(page.size(), straight ? QImage::Format_RGBA8888_Premultiplied : page.format());
    if (page.isNull() || result.isNull())
        return {};
    canvas.makeCurrent();
    for (const OverlapSpan& row :
         overlappingSpans(page.height(), height, effectReach(effects, height))) {
        for (const OverlapSpan& column :
             overlappingSpans(page.width(), width, effectReach(effects, width))) {
            const QRect window(column.start, row.start, column.length, row.length);
            if (!loadIntoCurrentTarget(canvas, page.copy(window), background))
                return {};
            canvas.applyPostEffects(false);
            canvas.makeCurrent();
            const QRect kept(column.keptStart - column.start, row.keptStart - row.start,
                             column.keptLength, row.keptLength);
            readTileInto(canvas.readBackFbo, kept, result, QPoint(column.keptStart, row.keptStart));
        }
    }
    uprightAfterReading(result);
    if (straight)
        result.convertTo(QImage::Format_ARGB32);
    return result;
}

// A render at four times the page size brought down to the page size. The post effects run
// once over the page at its own scale, not on the render's tiles: their reach in page pixels is
// then that of a plain export, and they cross the tiles' edges. Null when memory runs out.
static QImage superSampledToPage(CRenderArea& canvas, const QImage& image, bool improve,
                                 QProgressBar* bar, const QColor& background)
{
    const QImage page = improveAlphaAntiAliasing(image, image.width() / superSampling,
                                                 image.height() / superSampling, improve, bar);
    if (page.isNull() || !anyPostEffect(*canvas.drawn))
        return page;
    return applyPostEffectsToPage(canvas, page, background);
}

void CRenderArea::renderTiles(float factor, QImage& image, const CTileRenderChoices& choices)
{
    const TilePlan plan(drawn->width * factor, drawn->height * factor, renderBackSize.width,
                        renderBackSize.height);
    const float oldZoom = zoom;
    const float oldPanX = panX;
    const float oldPanY = panY;
    zoom = factor;
    syncZoomSpinBox();
    exportBackground = choices.background;
    exportMode = true;

    for (int row = 0; row < int(plan.rowHeights().size()); ++row) {
        for (int column = 0; column < int(plan.columnWidths().size()); ++column) {
            if (choices.beforeTile)
                choices.beforeTile(row, column);
            panX = -plan.columnOffset(column);
            panY = -plan.rowOffset(row);
            renderFrame();
            // The render loop releases the context before its painter pass. A software renderer
            // draws on its own threads after the calls return: the tile is waited for here,
            // where it would otherwise be by the read-back.
            const auto waitStart = std::chrono::steady_clock::now();
            makeCurrent();
            glFinish();
            renderTime += std::chrono::steady_clock::now() - waitStart;
            const QRect used(0, 0, int(plan.columnWidths()[column]), int(plan.rowHeights()[row]));
            readTileInto(renderedTile(*this, choices), used, image,
                         QPoint(int(plan.columnOffset(column)), int(plan.rowOffset(row))));
            if (choices.afterTile)
                choices.afterTile();
        }
    }

    if (!choices.bottomUp)
        uprightAfterReading(image);
    exportMode = false;
    zoom = oldZoom;
    panX = oldPanX;
    panY = oldPanY;
    syncZoomSpinBox();
}

QImage CRenderArea::renderMeshesToImage(const QList<C2DMesh*>& meshes)
{
    isolatedMeshes = meshes;
    QImage image = newExportImage(drawn->width, drawn->height, QImage::Format_ARGB32);
    if (!image.isNull())
        renderTiles(1, image, {QColor(0, 0, 0, 0), false, true, {}, {}});
    isolatedMeshes.clear();
    return image;
}

int CRenderArea::showExportDialog()
{
    return mainWindow->runDrawingExportDialog(drawn->targetPath, drawn->backgroundColor,
                                              drawn->targetOnlySelection);
}

void CRenderArea::showAnimationExportDialog()
{
    mainWindow->runAnimationExportDialog();
}

void CRenderArea::onExportActionTriggered()
{
    showExportDialog();
}

static void logTilePlan(const TilePlan& plan)
{
    for (size_t i = 0; i < plan.columnWidths().size(); ++i)
        qDebug("H %d) %3.2f", int(i), plan.columnWidths()[i]);
    for (size_t i = 0; i < plan.rowHeights().size(); ++i)
        qDebug("V %d) %3.2f", int(i), plan.rowHeights()[i]);
}

// Written as each tile starts, so that a log cut short shows where rendering stopped.
static void logTileStart(const TilePlan& plan, int row, int column)
{
    if (column == 0)
        qDebug("linha %d", row);
    qDebug("    ...%3.2f, %3.2f ===> w %3.2f h %3.2f", plan.columnOffset(column),
           plan.rowOffset(row), plan.columnWidths()[size_t(column)],
           plan.rowHeights()[size_t(row)]);
}

// A page-sized rectangle in the pixels of an export made at `factor` times the page size.
static QRect scaledArea(const QRect& area, float factor)
{
    return QRect(int(area.x() * factor), int(area.y() * factor), int(area.width() * factor),
                 int(area.height() * factor));
}

void CRenderArea::exportDrawing(const QString& path, IDrawingExportForm* dialog)
{
    mainWindow->stopPlayback();
    QProgressBar* bar = dialog->exportProgressBar();
    dialog->setStatusText(tr("Rendering..."));
    bar->setVisible(true);
    dialog->refreshDuringExport();

    const QColor colour = dialog->chosenBackground();
    const bool selectionOnly = dialog->isSelectionOnly();
    const bool superSampled = dialog->isSuperSamplingEnabled();
    const bool improve = dialog->isImproveAlphaEnabled();
    // The export's step holds the page as it was, so that its undo gives the old background
    // back; an export that changes no field of the drawing takes none.
    const EmptyStepGuard step(drawn);
    drawn->commitDrawn();
    drawn->backgroundColor = colour;
    drawn->targetOnlySelection = selectionOnly;
    const float factor = superSampled ? superSampling : 1;
    // Drawn alone over transparency, the selection shows its own extent: on an opaque page the
    // export itself is opaque everywhere and would never be cut.
    QRect selectionArea;
    if (selectionOnly) {
        const std::vector<C2DMesh*> meshes = selectedMeshes(true, false);
        const QList<C2DMesh*> selection(meshes.begin(), meshes.end());
        selectionArea = opaqueArea(renderMeshesToImage(selection));
        isolatedMeshes = selection;
    }

    const TilePlan plan(drawn->width * factor, drawn->height * factor, renderBackSize.width,
                        renderBackSize.height);
    logTilePlan(plan);
    bar->setRange(0, plan.tileCount() * 10);
    bar->setValue(0);
    dialog->refreshDuringExport();

    ExportOutcome outcome;
    QImage image = newExportImage(drawn->width * factor, drawn->height * factor,
                                  QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        outcome.failure = noMemoryText(int(drawn->width * factor), int(drawn->height * factor));
    } else {
        const auto logTile = [&plan](int row, int column) {
            logTileStart(plan, row, column);
        };
        const auto progress = [bar, dialog] {
            bar->setValue(bar->value() + 10);
            dialog->refreshDuringExport();
        };
        renderTiles(factor, image, {colour, true, true, logTile, progress, !superSampled});
        dialog->setStatusText(QString());
        bar->setRange(0, 100);
        dialog->refreshDuringExport();
        // The effects of a super-sampled page need the whole page around the selection, as
        // in a plain export: it is cut once they have run.
        const bool cutAfterEffects = superSampled && anyPostEffect(*drawn);
        const auto cutToSelection = [&](float scale) {
            image =
                selectionArea.isEmpty() ? QImage() : image.copy(scaledArea(selectionArea, scale));
        };
        if (selectionOnly && !cutAfterEffects)
            cutToSelection(factor);
        if (superSampled && !image.isNull()) {
            dialog->setStatusText(tr("Applying Anti-Aliasing filters..."));
            image = superSampledToPage(*this, image, improve, bar, colour);
            if (image.isNull())
                outcome.failure = noMemoryText(drawn->width, drawn->height);
        }
        if (selectionOnly && cutAfterEffects && !image.isNull())
            cutToSelection(1);
        if (!outcome.failed()) {
            dialog->setStatusText(tr("Saving to file..."));
            if (image.isNull())
                outcome.failure = tr("There is nothing to export: the page is empty.");
            else if (QString reason; !savePngWithProgress(image, path, bar, &reason))
                outcome.failure = unwritableText(path, reason);
        }
    }

    dialog->finishExport();
    exportMode = false;
    renderFrame();
    drawn->targetPath = path;
    drawn->backgroundColor = colour;
    drawn->updateBackgroundColorSelector();
    if (selectionOnly)
        isolatedMeshes.clear();
    if (outcome.failed())
        QMessageBox::warning(this, tr("Export"), outcome.failure);
}

// How an animation export keeps the user informed: every event runs after each tile, so that the
// dialog's cancel button answers within a frame, but the progress bar (and only it) is repainted
// at most every 100 ms; the windows behind the dialog are not repainted for every frame.
class AnimationProgress
{
public:
    explicit AnimationProgress(QWidget* window)
        : m_window(window), m_updatesWere(window && window->updatesEnabled())
    {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    ~AnimationProgress()
    {
        if (!m_window)
            return;
        m_window->setUpdatesEnabled(m_updatesWere);
        // Painted at once: the update that turning updates on asks for was seen lost, and the
        // window then kept showing the frame box and timeline of before the export, whatever
        // frame the user went to, until something redrew it whole.
        if (m_updatesWere)
            m_window->repaint();
    }
    AnimationProgress(const AnimationProgress&) = delete;
    AnimationProgress& operator=(const AnimationProgress&) = delete;

    void afterTile(IAnimationExportForm* dialog, int frame)
    {
        if (!m_sinceRefresh.isValid() || m_sinceRefresh.elapsed() >= kRefreshMs) {
            m_sinceRefresh.start();
            // The bar repaints itself at once, and only when what it shows changes.
            if (QProgressBar* bar = dialog->exportProgressBar())
                bar->setValue(frame);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

private:
    static constexpr qint64 kRefreshMs = 100;
    QPointer<QWidget> m_window;
    bool m_updatesWere;
    QElapsedTimer m_sinceRefresh;
};

// A super-sampled frame runs the post effects once over the page, after the tiles.
static CTileRenderChoices animationChoices(const CDrawn& drawn, IAnimationExportForm* dialog,
                                           AnimationProgress& progress, int frame, float factor,
                                           bool bottomUp = false)
{
    return {drawn.backgroundColor,
            true,
            true,
            {},
            [dialog, &progress, frame] { progress.afterTile(dialog, frame); },
            factor != superSampling,
            bottomUp};
}

static void beginAnimationExport(const CDrawn& drawn, IAnimationExportForm* dialog)
{
    if (QProgressBar* bar = dialog->exportProgressBar()) {
        bar->setRange(drawn.frameStart, drawn.frameEnd);
        bar->setValue(0);
        bar->show();
    }
    dialog->setControlsEnabled(false);
}

// The canvas shows the drawing again as soon as the last frame is rendered: while the encoders
// finish the frames they still hold, not after them.
static void showDrawingAgain(CRenderArea& canvas)
{
    canvas.exportMode = false;
    canvas.renderFrame();
}

static void endAnimationExport(CRenderArea& canvas, IAnimationExportForm* dialog,
                               const ExportOutcome& outcome)
{
    if (QProgressBar* bar = dialog->exportProgressBar())
        bar->hide();
    dialog->setControlsEnabled(true);
    if (outcome.failed())
        QMessageBox::warning(&canvas, CRenderArea::tr("Export"), outcome.failure);
}

// One frame of an animation at the chosen factor, brought back to the page size. At the page
// size the frame is read into the ring's next image as GL gives it, premultiplied and bottom row
// first, and the encoders turn it (`bottomUp` says so); a super-sampled frame is reduced here,
// upright and in straight alpha, as it always was.
static QImage renderAnimationFrame(CRenderArea& canvas, ExportImageRing& ring,
                                   AnimationProgress& progress, IAnimationExportForm* dialog,
                                   int frame, float factor, ExportOutcome& outcome, bool& bottomUp)
{
    const CDrawn& drawn = *canvas.drawn;
    const int width = int(drawn.width * factor);
    const int height = int(drawn.height * factor);
    bottomUp = factor != superSampling;
    if (width < 1 || height < 1) {
        outcome.failure = noMemoryText(width, height);
        return {};
    }
    QImage& image = ring.next(QSize(width, height), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        outcome.failure = noMemoryText(width, height);
        return {};
    }
    canvas.renderTiles(factor, image,
                       animationChoices(drawn, dialog, progress, frame, factor, bottomUp));
    if (!bottomUp) {
        const QImage page = superSampledToPage(canvas, image.convertToFormat(QImage::Format_ARGB32),
                                               false, nullptr, drawn.backgroundColor);
        if (page.isNull())
            outcome.failure = noMemoryText(drawn.width, drawn.height);
        return page;
    }
    return image;
}

// Frames start..end, counted wide: an end at the largest int must not wrap.
static int exportedFrameCount(const CDrawn& drawn)
{
    const qint64 count = qint64(drawn.frameEnd) - qint64(drawn.frameStart) + 1;
    return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

void CRenderArea::exportPngSequence(const QString& name, const QString& folder,
                                    IAnimationExportForm* dialog)
{
    mainWindow->stopPlayback();
    beginAnimationExport(*drawn, dialog);
    const float factor = dialog->isSequenceSuperSampling() ? superSampling : 1;
    ExportOutcome outcome;
    // Encoding and writing overlap the rendering of the next frames.
    PngSequenceWriter files;
    ExportImageRing frames(PngSequenceWriter::defaultThreadCount() + 1);
    AnimationProgress progress(window());
    for (qint64 frame = drawn->frameStart; frame <= drawn->frameEnd; ++frame) {
        if (dialog->isCancelRequested() || files.failed())
            break;
        mainWindow->goToFrame(frame, false, true, true, true);
        bool bottomUp = false;
        const QImage image =
            renderAnimationFrame(*this, frames, progress, dialog, frame, factor, outcome, bottomUp);
        if (outcome.failed())
            break;
        const QString file = folder + "/" + name + QString::asprintf("%06d", int(frame)) + ".png";
        if (!files.add(image, file, bottomUp))
            break;
    }
    showDrawingAgain(*this);
    // A file that failed belongs to a frame before any that failed to render: it is the one told.
    if (const QString failedFile = files.finish(); !failedFile.isEmpty())
        outcome.failure = unwritableText(failedFile, files.failureReason());
    drawn->pngSequencePath = folder;
    drawn->pngSequenceName = name;
    drawn->exportTab = 0;
    endAnimationExport(*this, dialog, outcome);
}

// A smooth reduction works on premultiplied pixels, and straight alpha made premultiplied again
// gives back every pixel whose colour does not exceed its alpha, which is all the drawing makes.
// The effect shaders' results are not held to that: their frames go through straight alpha, as
// every frame once did.
static QImage straightWhereNeeded(const CDrawn& drawn, const QImage& premultiplied)
{
    return premultiplied.convertToFormat(
        anyPostEffect(drawn) ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
}

void CRenderArea::exportSpriteSheet(int columns, const QString& path, IAnimationExportForm* dialog)
{
    mainWindow->stopPlayback();
    beginAnimationExport(*drawn, dialog);
    const int width = drawn->width;
    const int height = drawn->height;
    const int frames = exportedFrameCount(*drawn);
    const int usedColumns = std::max(1, columns);
    const int rows = int((qint64(frames) + usedColumns - 1) / usedColumns);
    ExportOutcome outcome;
    QImage sheet;
    if (frames == 0) {
        outcome.failure = tr("There is nothing to export: the animation ends before it starts.");
    } else if (QString reason; !CAtomicFile::canWrite(path, &reason)) {
        // Told before the frames render, not after the whole animation.
        outcome.failure = unwritableText(path, reason);
    } else {
        sheet =
            newExportImage(float(usedColumns) * width, float(rows) * height, QImage::Format_ARGB32);
        if (sheet.isNull())
            outcome.failure = noMemoryText(qint64(usedColumns) * width, qint64(rows) * height);
    }

    int cell = 0;
    AnimationProgress progress(window());
    ExportImageRing superSampled(1); // every tile of a frame lands in it: nothing to clear
    for (qint64 frame = drawn->frameStart; !sheet.isNull() && frame <= drawn->frameEnd; ++frame) {
        if (dialog->isCancelRequested())
            break;
        mainWindow->goToFrame(frame, false, true, true, true);
        QImage& image = superSampled.next(QSize(superSampling * width, superSampling * height),
                                          QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull()) {
            outcome.failure = noMemoryText(superSampling * width, superSampling * height);
            break;
        }
        renderTiles(superSampling, image,
                    animationChoices(*drawn, dialog, progress, frame, superSampling));
        const QImage cellImage = superSampledToPage(*this, straightWhereNeeded(*drawn, image),
                                                    false, nullptr, drawn->backgroundColor);
        if (cellImage.isNull()) {
            outcome.failure = noMemoryText(width, height);
            break;
        }
        copyScanLines(cellImage, cellImage.rect(), sheet,
                      QPoint((cell % usedColumns) * width, (cell / usedColumns) * height));
        ++cell;
    }
    showDrawingAgain(*this);
    // A cancelled sheet is still written, with the frames drawn so far.
    QString reason;
    if (!sheet.isNull() && !savePngWithProgress(sheet, path, nullptr, &reason) && !outcome.failed())
        outcome.failure = unwritableText(path, reason);
    drawn->spriteSheetPath = path;
    drawn->exportTab = 1;
    drawn->spriteSheetColumnCount = columns;
    endAnimationExport(*this, dialog, outcome);
}

// The sound under the exported frames: from clip time frameStart / fps + offset on, exactly
// as many sample frames as the video's chunks take, silent wherever the clip has none.
static QByteArray exportAudio(ICanvasHost& host, const CDrawn& drawn, int rate, int bits,
                              int frames)
{
    if (rate <= 0 || drawn.frameRate <= 0)
        return {};
    const double fps = double(drawn.frameRate);
    const double start = double(drawn.frameStart) / fps + double(host.audioOffset());
    const qint64 sampleFrames = qint64(std::floor(double(frames) * rate / fps));
    QByteArray pcm;
    if (!host.convertAudioTimeRangeForExport(&pcm, rate, 2, bits, start, sampleFrames))
        return {};
    return pcm;
}

void CRenderArea::exportAviVideo(const QString& path, IAnimationExportForm* dialog)
{
    mainWindow->stopPlayback();
    const int codec = dialog->videoCodec();
    const int quality = dialog->videoQuality();
    const int rate = dialog->audioSampleRate();
    const int bits = dialog->audioBitDepth();
    const int frames = exportedFrameCount(*drawn);
    CVideoSinkParams params;
    params.path = path;
    params.codec = codec;
    params.width = unsigned(drawn->width);
    params.height = unsigned(drawn->height);
    params.fps = float(drawn->frameRate);
    // Without a clip the file declares no sound stream at all.
    params.audioRate = drawn->hasAudio() ? rate : 0;
    params.audioBits = bits;
    params.audioChannels = 2;
    params.frameCount = frames;
    params.quality = quality;
    // The sound is prepared before the file exists: when it cannot be, nothing is written and
    // the user is told, rather than a film with a silent sound stream.
    ExportOutcome outcome;
    const QByteArray pcm =
        drawn->hasAudio() ? exportAudio(*mainWindow, *drawn, rate, bits, frames) : QByteArray();
    if (drawn->hasAudio() && rate > 0 && frames > 0 && pcm.isEmpty()) {
        outcome.failure = tr("The sound of this animation could not be prepared for the video.");
        beginAnimationExport(*drawn, dialog);
        showDrawingAgain(*this);
        endAnimationExport(*this, dialog, outcome);
        return;
    }
    std::unique_ptr<IVideoFrameSink> sink = mainWindow->createVideoSink(params);

    int pcmOffset = 0; // bytes already written; the buffer itself is never shifted
    beginAnimationExport(*drawn, dialog);
    const float factor = dialog->isVideoSuperSampling() ? superSampling : 1;
    if (!sink || !sink->isOpen())
        outcome.failure = unwritableText(path, sink ? sink->failureReason() : QString());
    ExportImageRing images(sink ? sink->framesHeld() + 1 : 1);
    AnimationProgress progress(window());
    for (qint64 frame = drawn->frameStart; !outcome.failed() && frame <= drawn->frameEnd; ++frame) {
        if (dialog->isCancelRequested())
            break;
        mainWindow->goToFrame(frame, false, true, false, true);
        bool bottomUp = false;
        const QImage image =
            renderAnimationFrame(*this, images, progress, dialog, frame, factor, outcome, bottomUp);
        if (outcome.failed())
            break;
        if (!sink->writeFrame(image, bottomUp)) {
            outcome.failure = unwritableText(path, sink->failureReason());
            break;
        }
        const int chunk = sink->audioChunkSize();
        if (chunk > 0 && pcm.size() - pcmOffset >= chunk) {
            if (!sink->writeAudioChunk(pcm.constData() + pcmOffset, chunk)) {
                outcome.failure = unwritableText(path, sink->failureReason());
                break;
            }
            pcmOffset += chunk;
        }
    }
    showDrawingAgain(*this);
    if (sink && !sink->close() && !outcome.failed())
        outcome.failure = unwritableText(path, sink->failureReason());

    drawn->videoFileName = dialog->videoFileName();
    drawn->videoCodec = codec;
    drawn->videoQuality = quality;
    drawn->audioSampleRate = rate;
    drawn->audioBitDepth = bits;
    drawn->videoSSAA = dialog->isVideoSuperSampling();
    drawn->exportTab = 2;
    endAnimationExport(*this, dialog, outcome);
}
