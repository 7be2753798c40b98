/*
 * Carries the document's requests and notices to the canvas, its tools and the main window.
 * Texture notices repair the pointers held by the tools' pens and by the clipboard meshes, while
 * change notices first bring the widgets in line with the document and then redraw. The canvas is
 * borrowed and must outlive this object, and its main window has to be set before titles, opened
 * files or changes are reported. The only state kept here is the corner preview set aside, with a
 * depth count, so each call that sets previews aside needs a matching one that brings them back.
 */
#include "canvas/CCanvasDrawnHost.h"

#include "base/CLastOpenedProjects.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CPen.h"
#include "model/CTexture.h"

namespace {
// A pen finds its texture again by name; a name the document no longer has keeps no texture.
void rebindPen(CPen* pen, CDrawn* drawn)
{
    // The name stays on the pen even when the lookup finds nothing, so a later call can bind it
    // again once the document has such a texture.
    if (!pen || pen->textureName.isEmpty())
        return;
    pen->texture = drawn->textureByName(pen->textureName);
}
} // namespace

IMeshTool* CCanvasDrawnHost::toolById(int id)
{
    return m_canvas->toolById(id);
}

DrawingInProgress CCanvasDrawnHost::drawingInProgress()
{
    C2DMeshRender* tool = m_canvas->activeTool;
    return tool ? tool->drawingInProgress() : DrawingInProgress();
}

void CCanvasDrawnHost::setPreviewsAside(bool aside)
{
    if (aside) {
        // Calls may nest: with true, true, false, false only the first takes the preview back and
        // only the last shows it again.
        if (m_asideDepth++ > 0)
            return;
        C2DMeshRender* tool = m_canvas->activeTool;
        // Remembers the tool only if it really had a preview to take back, so the closing call
        // does not bring up one that was not there.
        m_previewTool = tool && tool->takeBackCornerPreview() ? tool : nullptr;
        return;
    }
    // A closing call without an opening one is ignored, which keeps the depth from going below
    // zero.
    if (m_asideDepth == 0 || --m_asideDepth > 0)
        return;
    C2DMeshRender* tool = m_previewTool;
    m_previewTool = nullptr;
    // If another tool became active meanwhile, the preview stays away. The remembered pointer is
    // compared before it is used.
    if (tool && tool == m_canvas->activeTool)
        tool->showCornerPreviewAgain();
}

CanvasView CCanvasDrawnHost::view()
{
    return {m_canvas->zoom, m_canvas->panX, m_canvas->panY};
}

void CCanvasDrawnHost::texturesChanged(bool reset)
{
    CDrawn* drawn = m_canvas->drawn;
    if (!drawn)
        return;
    if (reset) {
        // Every texture was replaced: tools that stamp start again from "brush" with calm dynamics.
        CTexture* brush = drawn->textureByName(QStringLiteral("brush"));
        for (C2DMeshRender* tool : m_canvas->tools) {
            // The old pointer is tested only for null and not followed, since its texture is
            // already gone. A pen without a texture stays without one.
            if (tool->pen && tool->pen->texture) {
                tool->pen->texture = brush;
                tool->pen->textureName = QStringLiteral("brush");
                tool->pen->resetDynamics();
                tool->defaultBrushTexture = brush;
            } else if (tool->defaultBrushTexture) {
                tool->defaultBrushTexture = brush; // the old one no longer exists
            }
        }
    } else {
        for (C2DMeshRender* tool : m_canvas->tools)
            rebindPen(tool->pen.get(), drawn);
    }
    // Runs after a reset too. Clipboard pens are bound by their own names instead of going to
    // "brush", both on the meshes and on the brush meshes inside them.
    for (C2DMesh* mesh : m_canvas->clipboardMeshes) {
        for (C2DVertex* v : mesh->vertices)
            rebindPen(v->pen, drawn);
        for (C2DMesh* brush : mesh->brushes)
            for (C2DVertex* v : brush->vertices)
                rebindPen(v->pen, drawn);
    }
}

// Works by pointer, not by name, and pens take over the replacement's name so that a later
// rebindPen finds the same texture. The replacement must not be null when a pen uses the old one.
void CCanvasDrawnHost::textureReplaced(CTexture* old, CTexture* replacement)
{
    for (C2DMeshRender* tool : m_canvas->tools) {
        if (tool->defaultBrushTexture == old)
            tool->defaultBrushTexture = replacement;
        if (tool->pen && tool->pen->texture == old) {
            tool->pen->texture = replacement;
            tool->pen->textureName = replacement->textureName;
        }
    }
}

void CCanvasDrawnHost::setTitle(const QString& title)
{
    m_canvas->mainWindow->setDocumentTitle(title);
}

void CCanvasDrawnHost::fileOpened(const QString& path, bool ok)
{
    ICanvasHost* host = m_canvas->mainWindow;
    CDrawn* drawn = m_canvas->drawn;
    if (ok && drawn) {
        host->syncResolutionBox(drawn->width, drawn->height, UserDefinedEntry::WhenNotPredefined);
        host->syncBackgroundColor(drawn->backgroundColor);
        host->updateEffectsFromDrawn();
        host->syncGridButtons(drawn->gridEnabled, false);
        host->updateCursorPositionLabel(m_canvas->previewPos.x(), m_canvas->previewPos.y());
    }
    // Runs whether or not the file opened; only the widgets above depend on success. The menu is
    // rebuilt after the list has changed.
    m_canvas->recentProjects->addProject(path);
    host->updateRecentFilesMenu();
}

void CCanvasDrawnHost::changed(Change change)
{
    ICanvasHost* host = m_canvas->mainWindow;
    CDrawn* drawn = m_canvas->drawn;
    switch (change) {
    case Change::Repaint:
        m_canvas->refresh(true);
        break;
    case Change::Background:
        // Without a document the widgets are left as they are, here and in the other cases, but
        // the canvas is still redrawn.
        if (drawn)
            host->syncBackgroundColor(drawn->backgroundColor);
        m_canvas->refresh(true);
        break;
    case Change::NewDrawing:
        if (drawn) {
            host->syncResolutionBox(drawn->width, drawn->height, UserDefinedEntry::Keep);
            host->syncBackgroundColor(drawn->backgroundColor);
            host->syncGridButtons(false, drawn->snapToGrid);
        }
        host->rebuildTrackTabs();
        m_canvas->renderFrame();
        break;
    case Change::Restored:
        if (drawn) {
            host->syncBackgroundColor(drawn->backgroundColor);
            host->updateEffectsFromDrawn();
            host->rebuildTrackTabs();
            // Comes after the tabs are rebuilt, so the move to the restored frame meets the tabs
            // of the restored document.
            host->goToFrame(drawn->currentFrame, false, true, true, true);
        }
        m_canvas->refresh(true);
        break;
    case Change::PageSize:
        if (drawn)
            host->syncResolutionBox(drawn->width, drawn->height,
                                    UserDefinedEntry::WhenNotPredefined);
        // The view is fitted to the new page size before the redraw, which would otherwise still
        // use the old zoom and pan.
        m_canvas->fitToWindow();
        m_canvas->refresh(true);
        break;
    case Change::Grid:
        if (drawn)
            host->syncGridButtons(drawn->gridEnabled, drawn->snapToGrid);
        // Sends the last preview position again, because the pointer has not moved and no mouse
        // event would update the label.
        host->updateCursorPositionLabel(m_canvas->previewPos.x(), m_canvas->previewPos.y());
        m_canvas->refresh(true);
        break;
    }
}
