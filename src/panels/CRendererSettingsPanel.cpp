/*
 * Builds a drawing tool's option panel and keeps its controls in step with the tool's pen, colours
 * and texture. The constructor lays out a fixed strip of buttons above a scrolling tool box, fills
 * the box with pages and then loads the pen's values. Those values flow from the pen to the
 * controls in updateFromPen, which blocks slider and button signals so that showing a value does
 * not write it back, and which ends by refreshing the explaining pictures. Colours picked on the
 * canvas go the other way, through a chooser and then the slot that handles a colour change. The
 * tool, its canvas and the document may each be missing, so the helpers test for them first.
 */
#include "panels/CRendererSettingsPanel.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "colour/CHSVColorWidget.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "panels/CBrushTextureSelector.h"
#include "panels/CPropertyExplainWidget.h"
#include "widgets/CPanelScrollArea.h"
#include "widgets/CSlider.h"
#include "widgets/CSliderLineEdit.h"
#include "widgets/CToolBox.h"
#include "widgets/ToolItem.h"

#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Shared by the strip buttons, so one style sheet selector can reach them all. It is spelled
// differently from the class name, and a selector has to match this string.
const char* const kButtonObjectName = "CRenderingSettingsPanel_QPushButton";

// The parent owns the button. It takes no focus, so a click on it does not pull the keyboard focus
// away from the canvas.
QPushButton* makeStripButton(QWidget* parent, const QRect& geometry, const QString& icon,
                             int iconSize, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(kButtonObjectName));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(toolTip);
    return button;
}

// Unregisters the panel's palette controls, so that the shared manager never reaches a dead one.
template <typename List, typename Item>
void removeFrom(List& list, Item* item)
{
    // std::remove only moves the kept entries forward; erase then cuts off the tail. An item that
    // is not in the list changes nothing, and one listed twice goes completely.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

CRendererSettingsPanel::CRendererSettingsPanel(C2DMeshRender* tool, QWidget* parent)
    : QWidget(parent)
{
    // The first panel creates the palette manager, before any page is built, and later panels
    // share it. Its owner is the canvas window, or the application when there is no canvas, so it
    // outlives the single panel.
    if (!g_colorPaletteUIManager) {
        // The casts give both branches the same pointer type, which the conditional operator
        // needs.
        QObject* owner = tool && tool->canvas ? static_cast<QObject*>(tool->canvas->window())
                                              : static_cast<QObject*>(qApp);
        g_colorPaletteUIManager = new CColorPaletteUIManager(
            CLumevoraSettings::localDataFolder() + QStringLiteral("/palettes.json"), owner);
    }
    m_layoutY = 20;
    m_valuesFromSelectedPoint = false;
    m_tool = tool;
    m_contourDropperArmed = false;
    m_fillDropperArmed = false;

    m_scrollArea = new CPanelScrollArea(this);
    // These sizes are provisional; resizeEvent sets the real ones once the panel has its size.
    m_scrollArea->setGeometry(0, 40, width(), height());
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_toolBox = new CToolBox(m_scrollArea);
    m_toolBox->setGeometry(0, 40, width(), height());
    m_toolBox->setMinimumHeight(height());
    m_toolBox->setPanelMode(true);
    m_scrollArea->setWidget(m_toolBox);

    buildTopStrip();
    QWidget* texturesPage = buildTexturesPage();
    // The returned page is not needed here, because m_colorsPage holds it for the addItem call
    // below.
    buildColorsPage();
    QWidget* penPage = buildAdjustmentsPage();
    m_texturesItem = m_toolBox->addItem(
        new ToolItem(tr("Textures"), texturesPage, QStringLiteral(":images/textureIcon.png")));
    m_colorsItem = m_toolBox->addItem(
        new ToolItem(tr("Colors"), m_colorsPage, QStringLiteral(":images/colorWheels.png")));
    m_adjustmentsItem = m_toolBox->addItem(
        new ToolItem(tr("Adjustments"), penPage, QStringLiteral(":images/penSettings.png")));

    // For a tool without pen settings m_dynamicsItem stays null, and updateExplainWidgets uses
    // that to leave the dynamics pictures alone.
    if (m_tool && m_tool->hasPenSettings()) {
        QWidget* dynamicsPage = buildDynamicsPage();
        m_dynamicsItem = m_toolBox->addItem(
            new ToolItem(tr("Dynamics"), dynamicsPage, QStringLiteral(":images/penDynamics.png")));
        // Needed apart from the call below: updateFromPen returns early when the tool has no pen,
        // and the texture pictures would then miss their state.
        updateExplainWidgets();
    }
    // During construction an override in a subclass would not run anyway, and the qualified name
    // says so. A subclass with controls of its own has to load them in its own constructor.
    CRendererSettingsPanel::updateFromPen();
}

// The manager's lists hold plain pointers to this panel's palette controls. They are taken out
// here, while the controls still exist, since QWidget deletes its children only after this body
// has run.
CRendererSettingsPanel::~CRendererSettingsPanel()
{
    if (g_colorPaletteUIManager) {
        removeFrom(g_colorPaletteUIManager->comboBoxes, m_paletteComboBox);
        removeFrom(g_colorPaletteUIManager->paletteWidgets, m_paletteWidget);
    }
}

void CRendererSettingsPanel::buildTopStrip()
{
    m_toolIconLabel = new QLabel(this);
    m_toolIconLabel->setGeometry(245, 0, 40, 40);
    if (m_tool) {
        // The cursor image stands in for a missing or empty icon; with neither, the label stays
        // blank. Scaling keeps the proportions, so a 60 by 30 image becomes 30 by 15.
        QImage* image = m_tool->iconImage();
        if (!image || image->isNull())
            image = m_tool->cursorImage();
        if (image && !image->isNull())
            m_toolIconLabel->setPixmap(QPixmap::fromImage(
                image->scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    // Without brush presets both button pointers stay null, so code that uses them has to check.
    if (m_tool && m_tool->hasBrushPresets()) {
        m_brushLibraryButton =
            makeStripButton(this, QRect(0, 5, 35, 30), QStringLiteral(":images/brushListIcon.png"),
                            27, tr("Shows all available brush presets for tool"));
        connect(m_brushLibraryButton, &QPushButton::clicked, this,
                &CRendererSettingsPanel::onLoadBrushToFileButtonClick);
        m_savePresetButton = makeStripButton(
            this, QRect(40, 5, 35, 30), QStringLiteral(":images/addToBrushListIcon.png"), 27,
            tr("Save current tool preset to brush presets library"));
        connect(m_savePresetButton, &QPushButton::clicked, this,
                &CRendererSettingsPanel::onSaveBrushToFileButtonClick);
    }

    m_addTextureButton = makeStripButton(
        this, QRect(285, 5, 35, 30), QStringLiteral(":images/addTextureToBrushIcon.png"), 22,
        tr("Load or add new image texture to be used with any brush"));
    connect(m_addTextureButton, &QPushButton::clicked, this,
            [this](bool checked) { onAddBrushTextureButtonClick(checked); });
}

// Restarts the running position at 5, so one page must be filled completely before the next is
// created. The page has no parent yet, and the caller has to hand it on.
QWidget* CRendererSettingsPanel::createSectionPage(int minimumHeight)
{
    m_layoutY = 5;
    auto* page = new QWidget(nullptr);
    page->setMinimumHeight(minimumHeight);
    page->setObjectName(QStringLiteral("CRendererSettingsPanel"));
    return page;
}

// Places a control at the running position and moves that position on. From 5, with a label, x 0,
// gap 0, width 200 and height 20, the stacked form puts the caption at 5 and the control at 25,
// and ends at 55. Side by side, the caption is at 10, the control at 15 with width 85, and the end
// is 45.
QWidget* CRendererSettingsPanel::addLabeledControl(QWidget* control, const QString& label,
                                                   int width, int height, int x, int gap,
                                                   bool sideBySide, int labelOffset)
{
    // Kept because m_layoutY moves on before the control is placed, while the caption belongs at
    // the old position.
    const int y = m_layoutY;
    if (!label.isEmpty() && control) {
        // The caption becomes a sibling of the control, so the control must already have the page
        // as its parent.
        auto* caption = new QLabel(label, control->parentWidget());
        QFont font = caption->font();
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setWeight(50);
        caption->setFont(font);
        if (sideBySide) {
            caption->setGeometry(x + 5, y + gap + labelOffset + 5, 100, 20);
            m_layoutY += 10;
        } else {
            caption->setGeometry(x + 5, y + gap + labelOffset, 140, 20);
            m_layoutY += 20;
        }
    }
    if (control) {
        const int top = m_layoutY;
        if (sideBySide)
            control->setGeometry(x + 125, top + gap, width - 115, height);
        else
            control->setGeometry(x + 5, top + gap, width, height);
        control->setFocusPolicy(Qt::NoFocus);
    }
    // Runs for a null control too, which makes such a call a plain spacer of height + gap + 10.
    m_layoutY += height + gap + 10;
    return control;
}

void CRendererSettingsPanel::resizeEvent(QResizeEvent* event)
{
    event->accept();
    const int h = m_toolBox->contentHeight();
    m_toolBox->setGeometry(0, 40, width(), h);
    // The scroll area resizes its widget to fit, so without this minimum the pages would be
    // squeezed into the view instead of scrolling.
    m_toolBox->setMinimumHeight(h);
    // The 40 pixels of the top strip and 4 more come off the height: a panel of 330 by 640 gets a
    // scroll area of 320 by 596.
    m_scrollArea->setGeometry(0, 40, width() - 10, height() - 44);
}

// Null without a tool or when the tool holds no pen. The tool keeps ownership, so callers fetch
// the pointer anew instead of storing it.
CPen* CRendererSettingsPanel::pen() const
{
    return m_tool ? m_tool->pen.get() : nullptr;
}

// Turns pen units into the size shown to the user: a width of 2 at scale 1.5 reads as 3. Without a
// tool the factor is neutral.
float CRendererSettingsPanel::penScale() const
{
    return m_tool ? m_tool->penWidthScale() : 1.0f;
}

void CRendererSettingsPanel::commitDrawn()
{
    if (m_tool && m_tool->canvas && m_tool->canvas->drawn)
        m_tool->canvas->commitDrawn();
}

void CRendererSettingsPanel::repaintCanvas()
{
    // update() only schedules a repaint, so several calls in a row cost one.
    if (m_tool && m_tool->canvas)
        m_tool->canvas->update();
}

// Without a pen the controls keep what they showed. Sliders come before the explaining pictures,
// because the latter read some values back from the sliders.
void CRendererSettingsPanel::updateFromPen()
{
    CPen* p = pen();
    if (!p)
        return;
    const float scale = penScale();
    // Accepts null, since the dynamics sliders need not exist. Without the blocker, setValue would
    // run the slot that writes the rounded slider position back into the pen.
    auto setSlider = [](CSlider* slider, double value) {
        if (!slider)
            return;
        const QSignalBlocker blocker(slider);
        slider->setValue(sliderPositionFor(*slider, value));
    };
    auto setChecked = [](QPushButton* button, bool checked) {
        if (!button)
            return;
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    };

    // When the size comes from a selected point, the slider, picture and field keep it instead of
    // the pen's width.
    if (!m_valuesFromSelectedPoint) {
        // The slider counts hundredths of a pen unit, while the field shows the scaled size: width
        // 2 at scale 3 gives slider 200 and text 6.
        setSlider(m_widthSlider, 100.0 * double(p->width));
        m_sizeExplain->setSizeValue(p->width * scale / 1.5f);
        const QSignalBlocker blocker(m_widthSlider->lineEdit());
        setSliderEditText(m_widthSlider->lineEdit(), double(p->width * scale));
    }
    if (m_tool->hasPenSettings()) {
        // The switches are inverted: a checked button means the dynamics are off.
        setChecked(m_sizeDynamicsButton, !p->isSizeDynamicsEnabled());
        setChecked(m_sizeLoopingButton, !p->isLoopingDynamicsEnabled());
        // Width dynamics count in thousandths, ten times finer than the width slider: an increment
        // of 0.005 stands at 5.
        setSlider(m_widthIncrementSlider, 1000.0 * double(p->widthInc));
        if (m_widthIncrementSlider)
            m_widthIncrementSlider->setToolTipText(
                QString::asprintf("Pen increases %3.2f px", double(p->widthInc * scale)), false);
        setSlider(m_minWidthSlider, 1000.0 * double(p->minWidth));
        setSlider(m_maxWidthSlider, 1000.0 * double(p->maxWidth));
        setChecked(m_alphaDynamicsButton, !p->isAlphaDynamicsEnabled());
        setChecked(m_alphaLoopingButton, !p->isAlphaLoopingDynamicsEnabled());
        // Alpha runs from 0 to 1 in the pen and in percent on the sliders, so 0.25 becomes 25.
        setSlider(m_alphaSlider, 100.0 * p->color.alphaF());
        setSlider(m_alphaIncrementSlider, 100.0 * double(p->alphaInc));
        setSlider(m_minAlphaSlider, 100.0 * double(p->alphaMin));
        setSlider(m_maxAlphaSlider, 100.0 * double(p->alphaMax));
        setChecked(m_rotationDynamicsButton, !p->isRotationDynamicsEnabled());
        setChecked(m_autoRotationButton, !p->isAutomaticRotationDynamicsEnabled());
        setSlider(m_angleIncrementSlider, double(p->angleInc));
        setSlider(m_rotationSlider, double(p->angle));
        // Set directly, because the blocked slider tells nobody about the new angle.
        m_rotationExplain->setRotation(p->angle);
    }
    setSlider(m_rotationNoiseSlider, double(p->noise));
    setSlider(m_positionNoiseSlider, double(p->positionNoise));
    setSlider(m_spacingSlider, double(p->spacement));
    // These fields show the pen's own value when they open, also one beyond the slider (a
    // rotation of 400), as the size field does; a refused entry leaves them showing it.
    m_rotationSlider->lineEdit()->setValueText(double(p->angle));
    m_spacingSlider->lineEdit()->setValueText(double(p->spacement));

    // A tool with a fill colour but no contour paints with the pen's colour, so its fill chooser
    // shows that one instead of the tool's fillColor.
    const bool brushColours = m_tool->hasFillColor() && !m_tool->hasContourColor();
    m_fillColorWidget->setColor(brushColours ? p->color : m_tool->fillColor, false);
    m_contourColorWidget->setColor(m_tool->contourColor, false);

    const bool fill = m_tool->hasFillColor();
    for (QWidget* w :
         {static_cast<QWidget*>(m_fillColorWidget), static_cast<QWidget*>(m_fillDropperButton),
          static_cast<QWidget*>(m_fillDialogButton)})
        w->setVisible(fill);
    const bool contour = m_tool->hasContourColor();
    for (QWidget* w : {static_cast<QWidget*>(m_contourColorWidget),
                       static_cast<QWidget*>(m_contourDropperButton),
                       static_cast<QWidget*>(m_contourDialogButton),
                       static_cast<QWidget*>(m_contourToFillButton),
                       static_cast<QWidget*>(m_fillToContourButton)})
        w->setVisible(contour);
    // A caption above nothing would read as a missing chooser.
    if (m_contourCaption)
        m_contourCaption->setVisible(contour);
    // With neither colour in use the whole section disappears, not just its choosers.
    m_colorsItem->setVisible(fill || contour);

    CTexture* found = nullptr;
    if (m_tool->canvas && m_tool->canvas->drawn) {
        const std::vector<CTexture*>& textures = m_tool->canvas->drawn->textures;
        // Compares addresses only and never follows the pen's pointer, so a texture that is not in
        // the document's list ends up as no selection.
        auto it = std::find(textures.begin(), textures.end(), p->texture);
        if (it != textures.end())
            found = *it;
    }
    m_textureSelector->selectTexture(found);
    // Selecting the pen's texture makes it the tool's brush texture, which decides whether the
    // texture pictures show their property or a cross.
    updateExplainWidgets();
}

// Also a slot, so it must cope with a missing tool, pen or dynamics page.
void CRendererSettingsPanel::updateExplainWidgets()
{
    if (!m_tool)
        return;
    // A tool that can draw without a texture gets crosses until a brush texture is chosen; one
    // that needs a texture always shows the pictures.
    const bool active = !m_tool->canDrawWithoutTexture() || m_tool->defaultBrushTexture;
    for (CPropertyExplainWidget* w :
         {m_rotationExplain, m_spacingExplain, m_positionNoiseExplain, m_rotationNoiseExplain})
        w->setActive(active);
    CPen* p = pen();
    if (!m_dynamicsItem || !p)
        return;
    const float scale = penScale();
    m_sizeDynamicsExplain->setActive(!m_sizeDynamicsButton->isChecked());
    // Sizes come from the pen and are scaled to what the user sees; the transparencies below come
    // from the sliders, which already hold percent.
    m_sizeDynamicsExplain->setSizeStep(p->widthInc * scale);
    m_sizeDynamicsExplain->setMinSize(p->minWidth * scale);
    m_sizeDynamicsExplain->setMaxSize(p->maxWidth * scale);
    m_alphaDynamicsExplain->setActive(!m_alphaDynamicsButton->isChecked());
    m_alphaDynamicsExplain->setTransparencyStep(float(m_alphaIncrementSlider->value()));
    m_alphaDynamicsExplain->setMinTransparency(float(m_minAlphaSlider->value()));
    m_alphaDynamicsExplain->setMaxTransparency(float(m_maxAlphaSlider->value()));
}

// ---- dropper contract with the tools --------------------------------------------------------

void CRendererSettingsPanel::disarmDroppers()
{
    m_contourDropperArmed = false;
    m_fillDropperArmed = false;
}

QCursor CRendererSettingsPanel::dropperCursor() const
{
    // Falls back to the default arrow while no dropper cursor has been made.
    return m_dropperCursor ? *m_dropperCursor : QCursor();
}

void CRendererSettingsPanel::applyPickedContourColor(const QColor& color)
{
    m_contourColorWidget->setColor(color, false);
    // The chooser is set first and then read back, so the slot receives exactly the colour now on
    // show.
    onHsvForegroundColorChange(m_contourColorWidget->color());
}

QColor CRendererSettingsPanel::fillChooserColor() const
{
    return m_fillColorWidget->color();
}

// Same path as for the contour, but ending in the fill slot; the two must not be swapped.
void CRendererSettingsPanel::applyPickedFillColor(const QColor& color)
{
    m_fillColorWidget->setColor(color, false);
    onHsvColorChange(m_fillColorWidget->color());
}
