#include "tools/importer/CImporterMeshRender.h"

#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IToolPanel.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "tools/importer/CMergedImportingDialog.h"
#include "tools/importer/IShapeLibraryPanel.h"
#include "tools/selection/CSelectionMeshRender.h"

#include <limits>

namespace {

void moveVisibleKeys(C2DVertex* v, float dx, float dy)
{
    for (int f = 0; f < v->keyFrames.size(); ++f) {
        if (v->keyFrames.at(f).hidden)
            continue;
        C2DKeyFrame& key = v->keyFrames[f];
        key.x += dx;
        key.y += dy;
        if (v->isControlPointsEditables) {
            key.cp1 = C2DPoint{key.cp1.x + dx, key.cp1.y + dy};
            key.cp2 = C2DPoint{key.cp2.x + dx, key.cp2.y + dy};
        }
    }
}

} // namespace

CImporterMeshRender::CImporterMeshRender(CRenderArea* canvas)
    : C2DMeshRender(canvas, ToolKind::Importer)
{
    setCursorImage(QStringLiteral(":images/importerRenderIcon.png"));
}

CImporterMeshRender::~CImporterMeshRender() = default;

QImage* CImporterMeshRender::iconImage()
{
    if (!m_iconImage)
        m_iconImage =
            std::make_unique<QImage>(QStringLiteral(":images/importerRenderHighIcon.png"));
    return m_iconImage.get();
}

QString CImporterMeshRender::currentShapeFile()
{
    const auto* library = dynamic_cast<IShapeLibraryPanel*>(settingsPanel());
    return library ? library->currentShapeFile() : QString();
}

CSelectionMeshRender* CImporterMeshRender::selectionTool() const
{
    return static_cast<CSelectionMeshRender*>(canvas->selectionRender);
}

void CImporterMeshRender::onMousePress(int x, int y, int button)
{
    isScalePending = false;
    if (button != ToolButton::Left)
        return;
    const QString file = currentShapeFile();
    if (file.isEmpty())
        return;
    if (isShiftHeld())
        mergeShape(file);
    else
        insertShape(file, x, y);
}

// The shape lands centred on the click, selected; the next move that reaches this tool scales it.
void CImporterMeshRender::insertShape(const QString& file, int x, int y)
{
    if (!canvas->importDrawn(file, false, -1, false, false, true))
        return;
    // The import leaves edition mode on with the shape selected; toggling again would hide it and
    // hand the release to this tool, which drops the pending scale.
    if (!canvas->editionMode)
        canvas->toggleEditionMode();
    if (CSelectionMeshRender* selection = selectionTool()) {
        selection->cursorX = x;
        selection->cursorY = y;
        selection->previousMouseX = float(x);
        selection->previousMouseY = float(y);
    }
    const QPoint centre = canvas->selectionCenter(false);
    const float s = 100.0f / (canvas->zoom * 100.0f);
    const float dx = float(x - centre.x()) * s;
    const float dy = float(y - centre.y()) * s;
    // The shape goes where it was put on every frame, with the motion its file brings: moved at
    // this frame alone, it stood at its stored place on the others.
    for (C2DVertex* v : canvas->selectionMesh->vertices) {
        v->x += dx;
        v->y += dy;
        v->syncBoundPosition();
        moveVisibleKeys(v, dx, dy);
    }
    canvas->refresh(false);
    isScalePending = true;
}

void CImporterMeshRender::mergeShape(const QString& file)
{
    CMergedImportingDialog dialog(0, std::numeric_limits<int>::max(),
                                  canvas->mainWindow->dialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog took the release of this press and of Shift.
    canvas->mouseDown = false;
    canvas->mainWindow->setShiftPressed(false);
    if (!accepted)
        return;
    // A refused merge target reads nothing and leaves the modes as they were.
    if (!canvas->importDrawn(file, true, dialog.frameIndex(), dialog.isInvalidateOldSkinChecked(),
                             dialog.isInvalidateOldGroupsChecked(), dialog.isMorphChecked()))
        return;
    canvas->toggleEditionMode();
    canvas->refresh(true);
}

void CImporterMeshRender::onMouseMove(int x, int y, int buttons)
{
    lastMouseX = x;
    lastMouseY = y;
    Q_UNUSED(buttons)
    if (!isScalePending)
        return;
    finishDrawing();
    canvas->toggleEditionMode();
    canvas->showCurrentToolSettingsPanel();
    // The scale undoes on its own, back to the shape as it was inserted.
    canvas->commitDrawn();
    if (CSelectionMeshRender* selection = selectionTool())
        selection->startScale(true, true, true);
    isScalePending = false;
}

void CImporterMeshRender::onMouseRelease(int x, int y, int button)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(button)
    isScalePending = false;
}
