/*
 * Lazily builds the one window and GL canvas that callers share, and refills the canvas with a
 * generated scene when the request differs from the last one. canvasWith reaches the window
 * through host, so a QApplication must exist before the first call to either. Edits a caller
 * leaves in the drawing stay for the next caller asking for the same counts, unless it passes
 * fresh.
 */
#include "BenchCanvas.h"

#include "BenchScene.h"

#include "animation/CVideoExportWriter.h"
#include "base/CResolution.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"
#include "tools/CToolFactory.h"

#include <QApplication>
#include <QGLFormat>

namespace bench {

void BenchHost::goToFrame(long frame, bool, bool, bool, bool)
{
    canvas->drawn->setCurrentFrame(int(frame));
}

std::unique_ptr<IVideoFrameSink> BenchHost::createVideoSink(const CVideoSinkParams& params)
{
    auto writer = std::make_unique<CVideoExportWriter>(params);
    writer->setPageColor(canvas->drawn->backgroundColor);
    return writer;
}

CGroupDialogResult BenchHost::askGroup(const QString&, const QString&, const QStringList& names,
                                       bool, bool)
{
    CGroupDialogResult answer;
    answer.accepted = true;
    answer.name = QString("group %1").arg(names.size());
    return answer;
}

BenchHost& host()
{
    static BenchHost* window = [] {
        CToolFactory::install();
        auto* w = new BenchHost;
        QGLFormat format;
        format.setAlpha(true);
        format.setStencil(true);
        w->canvas = new CRenderArea(w, format);
        w->resize(kPageWidth, kPageHeight);
        w->canvas->resize(w->size());
        w->show();
        // show() leaves window events pending; these rounds handle them before a caller draws.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        return w;
    }();
    return *window;
}

CRenderArea& canvasWith(int shapes, int frames, bool fresh)
{
    static int shown = -1;
    CRenderArea& canvas = *host().canvas;
    // 200 shapes over 48 frames make the key 200048; frames must stay under 1000 to keep keys
    // distinct.
    if (fresh || shown != shapes * 1000 + frames) {
        shown = shapes * 1000 + frames;
        canvas.newDrawing(CResolution(QString(), kPageWidth, kPageHeight, 0), Qt::white);
        addShapes(*canvas.drawn, *canvas.drawn->host, shapes, frames);
        canvas.drawn->setCurrentFrame(0);
        canvas.setZoomValue(1.0f, false);
        canvas.panX = 0;
        canvas.panY = 0;
    }
    return canvas;
}

} // namespace bench
