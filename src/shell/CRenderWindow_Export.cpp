// The export dialogs that the canvas asks the window for, and the writer of exported videos.
#include "CRenderWindow.h"

#include "animation/CAnimationExportDialog.h"
#include "animation/CDrawnExporterDialog.h"
#include "animation/CVideoExportWriter.h"
#include "canvas/CRenderArea.h"
#include "model/CDrawn.h"

int CRenderWindow::runDrawingExportDialog(const QString& targetPath, const QColor& background,
                                          bool onlySelection)
{
    // Playback ticking between the export's tiles would mix frames into one picture.
    stop();
    CDrawnExporterDialog dialog(this, targetPath, background, onlySelection);
    connect(&dialog, &CDrawnExporterDialog::exportRequested, this,
            [this, &dialog](const QString& path) {
                if (m_renderArea)
                    m_renderArea->exportDrawing(path, &dialog);
            });
    return dialog.exec();
}

void CRenderWindow::runAnimationExportDialog()
{
    stop();
    CAnimationExportDialog dialog(m_renderArea);
    dialog.exec();
}

std::unique_ptr<IVideoFrameSink> CRenderWindow::createVideoSink(const CVideoSinkParams& params)
{
    auto writer = std::make_unique<CVideoExportWriter>(params);
    // Translucent pixels are composited over the page colour, made opaque.
    if (m_renderArea && m_renderArea->drawn)
        writer->setPageColor(m_renderArea->drawn->backgroundColor);
    return writer;
}
