// Help, about, web links, the version answer, colour harmony and the document grid.
#include "CRenderWindow.h"

#include "CMainToolBar.h"
#include "HarmonyShortcut.h"

#include "canvas/CRenderArea.h"
#include "colour/CColorHarmonizerDialog.h"
#include "colour/CColorPaletteWidget.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CLumevoraSettings.h"
#include "services/CAboutBox.h"
#include "services/CGridSettingsDialog.h"
#include "services/CNewVersionDialog.h"
#include "services/CWhatsNewDialog.h"
#include "services/lessons/CLessonsWidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

void CRenderWindow::onLumevoraHelpAndLessonsActionTriggered()
{
    // The window must already exist: it is used without a null test here and in showLesson.
    m_lessonsWidget->showUnminimised();
    m_lessonsWidget->focusSearchField(Qt::PopupFocusReason);
}

void CRenderWindow::showLesson(int row, bool raise)
{
    // The row is chosen before the window appears, so it opens on the requested lesson. Only raise
    // = true also brings it in front of other windows.
    m_lessonsWidget->setCurrentLesson(row);
    m_lessonsWidget->showUnminimised();
    m_lessonsWidget->focusSearchField(Qt::PopupFocusReason);
    if (raise) {
        m_lessonsWidget->show();
        m_lessonsWidget->raise();
    }
}

void CRenderWindow::openWebLink(WebLinkKind link)
{
    const QUrl url = webLinkUrl(CLumevoraSettings::settingsFilePath(), link);
    // With no address set nothing is opened; the message names the setting to fill in.
    if (url.isEmpty()) {
        showStatusMessage(
            tr("No web address is set for this link (setting \"%1\")").arg(webLinkKey(link)));
        return;
    }
    QDesktopServices::openUrl(url);
}

void CRenderWindow::onIllustrationTutorialsActionTriggered()
{
    openWebLink(WebLinkKind::IllustrationTutorials);
}

void CRenderWindow::onAnimationTutorialsActionTriggered()
{
    openWebLink(WebLinkKind::AnimationTutorials);
}

void CRenderWindow::onAboutLumevoraActionTriggered()
{
    CAboutBox box(this);
    box.exec();
}

void CRenderWindow::onAboutQtActionTriggered()
{
    QMessageBox::aboutQt(this, QString());
}

void CRenderWindow::onWhatsNewInThisVersionActionTriggered()
{
    showWhatsNewDialog(this, true);
}

void CRenderWindow::onVersion(QString version)
{
    showNewVersionDialog(version, this);
}

// Reuses the question asked before a document is replaced, with its own wording, and hands the
// answer on unchanged.
bool CRenderWindow::offerToSaveBeforeInstalling()
{
    return offerToSaveBeforeReplacing(
        tr("It seems that your drawing was modified and not saved until this moment. Would you "
           "like to save it before installing the update?"));
}

// Applies the harmony stored in the settings without opening a dialog. When the two stored options
// yield no call, nothing happens.
void CRenderWindow::onHarmonizeColors()
{
    const CLumevoraSettings* settings = CLumevoraSettings::instance;
    const auto call = repeatedHarmony(settings->defaultHarmonizerOption(),
                                      settings->defaultHarmonizerSubOption());
    if (call)
        (void)applyColorHarmony(call->scheme, call->colorRule, call->lumaVariant);
}

CColorHarmonyChoice CRenderWindow::askColorHarmony()
{
    CColorHarmonizerDialog dialog(this);
    CColorHarmonyChoice choice;
    // The three values are read after a cancel too, so a caller must look at accepted before using
    // them.
    choice.accepted = dialog.exec() == QDialog::Accepted;
    choice.scheme = dialog.scheme();
    choice.colorRule = dialog.colorRule();
    choice.lumaVariant = dialog.lumaVariant();
    return choice;
}

bool CRenderWindow::applyColorHarmony(int scheme, int colorRule, int lumaVariant)
{
    return CColorPaletteWidget::applyColorHarmony(scheme, colorRule, lumaVariant);
}

// The dialog works on copies of the grid values; the document changes only after Ok, and only if
// something differs.
void CRenderWindow::showGridSettingsDialog()
{
    CDrawn* document = drawn();
    if (!document)
        return;
    CGridSettingsDialog dialog(document->gridColor, document->gridSize.width(),
                               document->gridSize.height(), document->gridEnabled,
                               document->gridLineWidth, float(document->snapScale), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Starts from the document's current grid, so a field that the dialog does not set compares
    // equal below.
    CDrawnCommit::Grid chosen = CDrawnCommit::Grid::of(*document);
    chosen.color = dialog.color();
    chosen.size = QSize(dialog.gridWidth(), dialog.gridHeight());
    chosen.enabled = dialog.isGridEnabled();
    chosen.lineWidth = float(dialog.lineWidth());
    chosen.snapScale = double(dialog.snapScale());
    // Ok on unchanged settings takes no undo step.
    if (chosen == CDrawnCommit::Grid::of(*document))
        return;
    // Must come before applyTo: the undo step has to hold the grid as it was, not the new one.
    m_renderArea->commitDrawn();
    chosen.applyTo(*document);
    {
        // setChecked would emit toggled, though the user did not touch the button. The braces end
        // the blocking before the canvas is refreshed.
        const QSignalBlocker blocker(m_mainToolBar->m_gridButton);
        m_mainToolBar->m_gridButton->setChecked(document->gridEnabled);
    }
    m_renderArea->refresh(true);
    updateCursorPositionLabel(m_renderArea->previewPos.x(), m_renderArea->previewPos.y());
}

// The member pointer picks the flag, so both grid buttons share one path. As in the dialog, the
// commit precedes the write. There is no comparison here, so each call with a document commits.
void CRenderWindow::setGridFlag(bool CDrawn::*flag, bool on)
{
    CDrawn* document = drawn();
    if (!document)
        return;
    m_renderArea->commitDrawn();
    document->*flag = on;
    m_renderArea->refresh(true);
    updateCursorPositionLabel(m_renderArea->previewPos.x(), m_renderArea->previewPos.y());
}

void CRenderWindow::onEnableGridButtonActionTriggered()
{
    // By the time clicked arrives the button has already switched, so isChecked is the wanted new
    // state, not the old one.
    setGridFlag(&CDrawn::gridEnabled, m_mainToolBar->m_gridButton->isChecked());
}

void CRenderWindow::onEnableSnapToGridButtonActionTriggered()
{
    setGridFlag(&CDrawn::snapToGrid, m_mainToolBar->m_snapButton->isChecked());
}
