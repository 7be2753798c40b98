// The "Colors" section: contour and fill choosers, dialogs, droppers, copy buttons, palettes and
// the colour drags between wheels, swatches and the canvas.
#include "panels/CRendererSettingsPanel.h"

#include "base/BlankName.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "colour/CColorInPalette.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "colour/CColorWheelWidget.h"
#include "colour/CHSVColorWidget.h"
#include "colour/CNewColorPaletteDialog.h"
#include "model/CPen.h"

#include "widgets/LineBreaks.h"
#include "widgets/UiHelpers.h"
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The caller has to place the button; its parent owns it. The object name is the same for each
// one, so a style sheet can address them together, but a lookup by name cannot tell them apart.
QPushButton* makeSmallButton(QWidget* parent, const QIcon& icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("CRenderingSettingsPanel_QPushButton"));
    button->setIcon(icon);
    return button;
}

} // namespace

// The order matters: the page must exist first because it is the parent of the controls, and the
// copy buttons are placed from the geometry of the two choosers.
QWidget* CRendererSettingsPanel::buildColorsPage()
{
    m_colorsPage = createSectionPage(295);
    addColourChoosers();
    addColourCopyButtons();
    addDialogAndDropperButtons();
    addPaletteControls();
    return m_colorsPage;
}

// The contour and fill choosers side by side; their wheels drag colours out.
void CRendererSettingsPanel::addColourChoosers()
{
    // Both choosers start with the pen's colour, or with black while there is no pen.
    const QColor penColor = pen() ? pen()->color : QColor(Qt::black);

    m_contourColorWidget = new CHSVColorWidget(m_colorsPage, penColor);
    addLabeledControl(m_contourColorWidget, QStringLiteral("Contour"), 140, 140, 0, 0, false, -5);
    connect(m_contourColorWidget, &CHSVColorWidget::onColorChange, this,
            [this](QColor c) { onHsvForegroundColorChange(c); });
    m_contourColorWidget->setMinimumSize(140, 150);
    // The caption is picked out by its text, so a label reading anything other than exactly
    // "Contour" would leave m_contourCaption unset here. With several matches the last one would
    // win.
    for (QLabel* label : m_colorsPage->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Contour"))
            m_contourCaption = label;

    m_fillColorWidget = new CHSVColorWidget(m_colorsPage, penColor);
    addLabeledControl(m_fillColorWidget, QStringLiteral("Fill"), 140, 140, 170, -170, false, -5);
    connect(m_fillColorWidget, &CHSVColorWidget::onColorChange, this,
            [this](QColor c) { onHsvColorChange(c); });
    m_fillColorWidget->setMinimumSize(140, 150);

    // Both wheels share the same two handlers. The drop handler tells them apart through sender(),
    // which works because the lambdas are connected with this panel as their context object.
    for (CHSVColorWidget* chooser : {m_contourColorWidget, m_fillColorWidget}) {
        CColorWheelWidget* wheel = chooser->wheel();
        connect(wheel, &CColorWheelWidget::onTryingDragOutTo, this,
                [this](QPoint p, QColor c) { onWheelColorTryingDragOutTo(p, c); });
        connect(wheel, &CColorWheelWidget::onDragOut, this,
                [this](QPoint p, QColor c) { onWheelColorDraggedOut(p, c); });
    }
}

// Between the choosers: one colour copied to the other, either way.
void CRendererSettingsPanel::addColourCopyButtons()
{
    // QRect::right() is left + width - 1, so the first + 1 reaches the true edge and the second
    // leaves a one-pixel gap. With a contour chooser covering x 10 to 149 and the fill chooser at
    // 180, the buttons start at 151 and are 180 - 2 - 151 = 27 wide. This is worked out once, so
    // moving a chooser later does not move the buttons.
    const QRect contourRect = m_contourColorWidget->geometry();
    const int copyX = contourRect.right() + 1 + 1;
    const int copyWidth = m_fillColorWidget->x() - 2 - copyX;
    m_contourToFillButton = makeSmallButton(m_colorsPage, QIcon(":images/setRightIcon.png"));
    m_contourToFillButton->setGeometry(copyX, contourRect.top() + 30, copyWidth, 30);
    m_contourToFillButton->setToolTip(tr("Set contour/foreground color as fill/background color"));
    m_fillToContourButton = makeSmallButton(m_colorsPage, QIcon(":images/setLeftIcon.png"));
    m_fillToContourButton->setGeometry(copyX, contourRect.top() + 70, copyWidth, 30);
    m_fillToContourButton->setToolTip(tr("Set fill/background color as contour/foreground color"));
    connect(m_contourToFillButton, &QPushButton::clicked, this,
            [this](bool b) { onSendForegroundToFillButtonClick(b); });
    connect(m_fillToContourButton, &QPushButton::clicked, this,
            [this](bool b) { onSendFillToForegroundButtonClick(b); });
}

void CRendererSettingsPanel::addDialogAndDropperButtons()
{
    QImage dropper(QStringLiteral(":images/dropperRenderIcon.png"));
    // The hot spot is at the left edge, two rows up from the image height: y is 22 for an image 24
    // pixels high. The cursor is built before the inversion below, so it keeps the image's own
    // colours.
    m_dropperCursor =
        std::make_unique<QCursor>(QPixmap::fromImage(dropper), 0, dropper.height() - 2);
    // Only the button icon gets the inverted colours; InvertRgb leaves the alpha channel as it is,
    // so transparent parts stay transparent.
    dropper.invertPixels(QImage::InvertRgb);
    const QIcon dropperIcon(QPixmap::fromImage(dropper));
    const QIcon wheelIcon(QStringLiteral(":images/colorWheels.png"));

    m_contourDialogButton = makeSmallButton(m_colorsPage, wheelIcon);
    addLabeledControl(m_contourDialogButton, QString(), 25, 22, 90, -173, false, 0);
    m_contourDropperButton = makeSmallButton(m_colorsPage, dropperIcon);
    addLabeledControl(m_contourDropperButton, QString(), 25, 22, 115, -32, false, 0);
    m_fillDialogButton = makeSmallButton(m_colorsPage, wheelIcon);
    addLabeledControl(m_fillDialogButton, QString(), 25, 22, 260, -32, false, 0);
    m_fillDropperButton = makeSmallButton(m_colorsPage, dropperIcon);
    addLabeledControl(m_fillDropperButton, QString(), 25, 22, 285, -32, false, 0);
    connect(m_contourDialogButton, &QPushButton::clicked, this,
            [this](bool b) { onForegregoundDialogButtonClick(b); });
    connect(m_fillDialogButton, &QPushButton::clicked, this,
            [this](bool b) { onFillDialogButtonClick(b); });
    connect(m_contourDropperButton, &QPushButton::clicked, this,
            [this](bool b) { onForegregoundDropperButtonClick(b); });
    connect(m_fillDropperButton, &QPushButton::clicked, this,
            [this](bool b) { onFillDropperButtonClick(b); });
}

// The palette chooser with its add and remove buttons, and the palette's colours.
void CRendererSettingsPanel::addPaletteControls()
{
    m_paletteComboBox = new QComboBox(m_colorsPage);
    addLabeledControl(m_paletteComboBox, QString(), 250, 25, -1, 140, false, 0);
    tipWholeCurrentText(m_paletteComboBox);
    connect(m_paletteComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { onColorPaletteComboboxChanged(i); });
    // Read only after addLabeledControl() has placed the combo box, since both buttons take their
    // position and height from it. With combo.right() at 259, "+" covers x 261 to 290 and "-"
    // starts right after it at 291.
    const QRect combo = m_paletteComboBox->geometry();
    m_addPaletteButton = new QPushButton(QStringLiteral("+"), m_colorsPage);
    m_addPaletteButton->setGeometry(combo.right() + 1 + 1, combo.y(), 30, combo.height());
    m_removePaletteButton = new QPushButton(QStringLiteral("-"), m_colorsPage);
    m_removePaletteButton->setGeometry(combo.right() + 1 + 31, combo.y(), 30, combo.height());
    // Clicking either button leaves the keyboard focus where it was.
    for (QPushButton* b : {m_addPaletteButton, m_removePaletteButton})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_addPaletteButton, &QPushButton::clicked, this,
            [this](bool b) { onAddColorPaletteButtonClick(b); });
    connect(m_removePaletteButton, &QPushButton::clicked, this,
            [this](bool b) { onRemoveColorPaletteButtonClick(b); });

    m_paletteWidget = new CColorPaletteWidget(m_colorsPage);
    addLabeledControl(m_paletteWidget, QString(), 310, 240, 0, -5, false, 0);
    // 4 rows of 15 columns give 60 cells.
    m_paletteWidget->setRowCount(4);
    m_paletteWidget->setColumnCount(15);
    connect(m_paletteWidget, &CColorPaletteWidget::onDragOutMove, this,
            [this](QPoint p) { onColorPaletteMouseMoveDragOut(p); });
    connect(m_paletteWidget, &CColorPaletteWidget::onDragOut, this,
            [this](QPoint p, CColorInPalette* e) { onColorPaletteDragOut(p, e); });
    connect(m_paletteWidget, &CColorPaletteWidget::onColorChanged, this,
            [this](CColorInPalette* e) { onPaletteColorChanged(e); });
    connect(m_paletteWidget, &CColorPaletteWidget::onApplyToBackgroundColor, this,
            [this](QColor c) { onColorPaletteApplyToBackground(c); });
    connect(m_paletteWidget, &CColorPaletteWidget::onApplyToContourColor, this,
            [this](QColor c) { onColorPaletteApplyToContour(c); });

    // The manager receives plain pointers to this panel's combo box and palette, next to those
    // already in its lists. Without a manager the controls still appear, but choosing, adding,
    // removing and saving palettes do nothing.
    if (g_colorPaletteUIManager) {
        g_colorPaletteUIManager->comboBoxes.append(m_paletteComboBox);
        g_colorPaletteUIManager->paletteWidgets.append(m_paletteWidget);
    }
}

// ---- colours of the tool ---------------------------------------------------------------------

void CRendererSettingsPanel::onHsvForegroundColorChange(QColor color)
{
    // Without a tool the choice is dropped. Otherwise the contour colour is stored twice, in the
    // tool and in its pen, and the two have to stay equal; a missing pen just skips the second
    // step.
    if (!m_tool)
        return;
    m_tool->contourColor = color;
    if (CPen* p = pen())
        p->color = color;
}

void CRendererSettingsPanel::onHsvColorChange(QColor color)
{
    if (!m_tool)
        return;
    // A tool without a contour colour of its own draws in the fill colour, so the pen has to
    // follow the fill chooser. For other tools the pen is left alone, as it carries the contour
    // colour.
    if (!m_tool->hasContourColor()) {
        if (CPen* p = pen()) {
            p->color = color;
            p->setColor(p->color);
        }
    }
    // Choosing a fill colour also switches filling on for tools that ask for it; for the rest the
    // opaque state stays as it was.
    if (m_tool->fillsWhenFillColorSet())
        m_tool->setOpaque(true);
    m_tool->fillColor = color;
}

void CRendererSettingsPanel::onForegregoundDialogButtonClick(bool)
{
    // chooseColorWithDialog() passes false to setColor(), and the change is handed to the tool by
    // this direct call. The copy and palette slots pass true instead and make no such call.
    if (chooseColorWithDialog(m_contourColorWidget, tr("Select foreground color")))
        onHsvForegroundColorChange(m_contourColorWidget->color());
}

void CRendererSettingsPanel::onFillDialogButtonClick(bool)
{
    if (chooseColorWithDialog(m_fillColorWidget, tr("Select background color")))
        onHsvColorChange(m_fillColorWidget->color());
}

// Returns true only if the chooser now holds a different colour, which the caller then reads back
// from it and applies to the tool.
bool CRendererSettingsPanel::chooseColorWithDialog(CHSVColorWidget* chooser, const QString& title)
{
    const QColor c =
        QColorDialog::getColor(chooser->color(), parentWidget(), title,
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour. That and an unchanged colour both end here,
    // before anything is committed.
    if (!c.isValid() || c == chooser->color())
        return false;
    // Has to come before setColor(), so that what is already drawn is committed while the old
    // colour still applies.
    commitDrawn();
    chooser->setColor(c, false);
    return true;
}

void CRendererSettingsPanel::onForegregoundDropperButtonClick(bool)
{
    // At most one dropper is armed, so arming this one disarms the other. A second click keeps it
    // armed. Both flags are set before updateCursor(), so the cursor is refreshed with the new
    // state in place.
    m_contourDropperArmed = true;
    m_fillDropperArmed = false;
    if (m_tool)
        m_tool->updateCursor();
}

void CRendererSettingsPanel::onFillDropperButtonClick(bool)
{
    m_fillDropperArmed = true;
    m_contourDropperArmed = false;
    if (m_tool)
        m_tool->updateCursor();
}

void CRendererSettingsPanel::onSendForegroundToFillButtonClick(bool)
{
    // The same three steps serve both copy buttons and both palette slots: commit under the old
    // colour, change the chooser, then repaint. Changing the colour first would make the commit
    // run with the new one.
    commitDrawn();
    m_fillColorWidget->setColor(m_contourColorWidget->color(), true);
    repaintCanvas();
}

void CRendererSettingsPanel::onSendFillToForegroundButtonClick(bool)
{
    commitDrawn();
    m_contourColorWidget->setColor(m_fillColorWidget->color(), true);
    repaintCanvas();
}

void CRendererSettingsPanel::onColorPaletteApplyToBackground(QColor color)
{
    commitDrawn();
    m_fillColorWidget->setColor(color, true);
    repaintCanvas();
}

void CRendererSettingsPanel::onColorPaletteApplyToContour(QColor color)
{
    commitDrawn();
    m_contourColorWidget->setColor(color, true);
    repaintCanvas();
}

// ---- drags -----------------------------------------------------------------------------------

bool CRendererSettingsPanel::liesOn(const QWidget* w, const QPoint& globalPos) const
{
    // A missing or hidden widget is never a drop target, so callers need not check for either.
    if (!w || !w->isVisible())
        return false;
    // pos() is relative to the parent, so the parent must do the mapping; a widget without a
    // parent already has its position in screen coordinates. A 310 by 240 widget at (100, 50) is
    // hit for x 100 to 409 and y 50 to 289.
    const QPoint topLeft = w->parentWidget() ? w->parentWidget()->mapToGlobal(w->pos()) : w->pos();
    return QRect(topLeft, w->size()).contains(globalPos);
}

bool CRendererSettingsPanel::liesOnCanvas(const QPoint& globalPos) const
{
    return m_tool && m_tool->canvas && liesOn(m_tool->canvas, globalPos);
}

QPoint CRendererSettingsPanel::canvasPoint(const QPoint& globalPos) const
{
    // Needs a tool with a canvas. Callers ensure this by asking liesOnCanvas() first, which is
    // false when either is missing.
    return m_tool->canvas->mapFromGlobal(globalPos);
}

// Asks the tool currently active on the canvas, which need not be this panel's own m_tool. In
// edition mode the preview shows whatever that tool is, even if there is none. This governs the
// preview only: the drop handlers check nothing but liesOnCanvas().
bool CRendererSettingsPanel::canvasShowsDropPreview() const
{
    if (!m_tool || !m_tool->canvas)
        return false;
    CRenderArea* canvas = m_tool->canvas;
    C2DMeshRender* current = canvas->currentTool();
    return canvas->editionMode || (current && current->acceptsColorDrops());
}

void CRendererSettingsPanel::onWheelColorTryingDragOutTo(QPoint globalPos, QColor color)
{
    if (!color.isValid())
        return;
    // The palette is tested first and ends the search, so where it overlaps the canvas the palette
    // gets the drag. Between cells cellAt() can give null, which setDropHighlight() accepts as no
    // highlight.
    if (liesOn(m_paletteWidget, globalPos)) {
        m_paletteWidget->setDropHighlight(
            m_paletteWidget->cellAt(m_paletteWidget->mapFromGlobal(globalPos)));
        return;
    }
    if (canvasShowsDropPreview() && liesOnCanvas(globalPos))
        m_tool->canvas->showToolPreviewAt(canvasPoint(globalPos));
}

void CRendererSettingsPanel::onWheelColorDraggedOut(QPoint globalPos, QColor color)
{
    // sender() is only valid while the signal is being delivered. If this is called directly it is
    // null, and the colour is passed on as not coming from the contour wheel.
    const bool fromContour = sender() == m_contourColorWidget->wheel();
    if (!color.isValid())
        return;
    // The drag is over, so the highlight goes first, whether or not a cell was hit. A drop between
    // cells changes no colour, but the palettes are saved all the same. A failed save is only
    // logged, and the cell keeps its new colour in memory.
    if (liesOn(m_paletteWidget, globalPos)) {
        m_paletteWidget->setDropHighlight(nullptr);
        if (CColorInPalette* cell =
                m_paletteWidget->cellAt(m_paletteWidget->mapFromGlobal(globalPos))) {
            cell->color = color;
            m_paletteWidget->repaintOtherPalettes(m_paletteWidget);
        }
        if (g_colorPaletteUIManager && !g_colorPaletteUIManager->saveColorPalettes())
            qWarning("CRendererSettingsPanel::onWheelColorDraggedOut() palettes not saved");
        return;
    }
    if (liesOnCanvas(globalPos))
        m_tool->canvas->dropColorAtMousePos(canvasPoint(globalPos), color, fromContour);
}

void CRendererSettingsPanel::onColorPaletteMouseMoveDragOut(QPoint globalPos)
{
    if (canvasShowsDropPreview() && liesOnCanvas(globalPos))
        m_tool->canvas->showToolPreviewAt(canvasPoint(globalPos));
}

void CRendererSettingsPanel::onColorPaletteDragOut(QPoint globalPos, CColorInPalette* entry)
{
    if (!entry)
        return;
    // Copied up front, so the steps below no longer depend on the entry.
    const QColor color = entry->color;
    // Unlike the wheel drop, the three targets are tested one after another without a return, so a
    // point lying on two of them serves both. The choosers need the commit and repaint around the
    // change; the canvas gets the colour directly, with false because it does not come from the
    // contour wheel.
    if (liesOn(m_contourColorWidget, globalPos)) {
        commitDrawn();
        m_contourColorWidget->setColor(color, true);
        repaintCanvas();
    }
    if (liesOn(m_fillColorWidget, globalPos)) {
        commitDrawn();
        m_fillColorWidget->setColor(color, true);
        repaintCanvas();
    }
    if (liesOnCanvas(globalPos))
        m_tool->canvas->dropColorAtMousePos(canvasPoint(globalPos), color, false);
}

// ---- palettes --------------------------------------------------------------------------------

void CRendererSettingsPanel::onPaletteColorChanged(CColorInPalette*)
{
    // Each edit is saved at once. A failure leaves the edited colour in place and only logs a
    // warning; without a manager nothing is saved and nothing is logged.
    if (g_colorPaletteUIManager && !g_colorPaletteUIManager->saveColorPalettes())
        qWarning("CRendererSettingsPanel::onPaletteColorChanged() palettes not saved");
}

void CRendererSettingsPanel::onColorPaletteComboboxChanged(int index)
{
    // The index can be -1, which QComboBox sends when it becomes empty, and it is passed on
    // unchanged.
    if (g_colorPaletteUIManager)
        g_colorPaletteUIManager->selectColorPalette(index);
}

void CRendererSettingsPanel::onAddColorPaletteButtonClick(bool)
{
    CNewColorPaletteDialog dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The name is checked only after the dialog has closed. A blank one brings up a message and
    // ends the action, so the user has to press "+" again.
    if (isBlankName(dialog.paletteName())) {
        tellBlankName(this, blankNameText(dialog.paletteName()));
        return;
    }
    if (g_colorPaletteUIManager)
        g_colorPaletteUIManager->addColorPalette(dialog.paletteName(), dialog.isNewFresh());
}

void CRendererSettingsPanel::onRemoveColorPaletteButtonClick(bool)
{
    // The question names the combo box's current text, while removeColorPalette() is told no
    // palette and goes by the manager's own selection. The two agree only as long as
    // onColorPaletteComboboxChanged() keeps passing the selection on.
    QMessageBox box(QMessageBox::Warning, tr("Delete Color Palette"),
                    tr("Are you really sure you want to delete color palette '") +
                        m_paletteComboBox->currentText() + QStringLiteral("'?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::NoButton);
    // Any answer other than Yes leaves the palettes as they are.
    if (box.exec() == QMessageBox::Yes && g_colorPaletteUIManager)
        g_colorPaletteUIManager->removeColorPalette();
}
