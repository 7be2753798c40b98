#include "CMainToolBar.h"

#include "CRenderWindow.h"

#include "canvas/CRenderArea.h"
#include "colour/CSimpleColorSelector.h"
#include "model/CDrawn.h"
#include "widgets/CResolutionsComboBox.h"

#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kLeft = 5; // the first widget's left edge, and the least room after the last
constexpr int kTop = 5;
constexpr int kHeight = 30;
constexpr int kButtonWidth = 30;
constexpr int kGap = 9; // pixels between two widgets
// Where the bar is narrower than its widgets, these are the least it packs them to.
constexpr int kMinimumGap = 2;
constexpr int kMinimumComboWidth = 90;

QIcon iconFrom(const QString& path, bool inverted)
{
    QImage image(path);
    if (image.isNull())
        return QIcon();
    if (inverted)
        image.invertPixels(QImage::InvertRgb);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

CMainToolBar::CMainToolBar(QWidget* parent)
    : QFrame(parent), m_renderWindow(qobject_cast<CRenderWindow*>(parent))
{
    setObjectName(QStringLiteral("CMainToolBar"));
    m_newButton = addButton(QStringLiteral(":images/btnNew.png"), 22, false, false);
    m_openButton = addButton(QStringLiteral(":images/btnOpen.png"), 22, false, false);
    m_saveButton = addButton(QStringLiteral(":images/btnSave.png"), 22, false, false);
    m_saveAsButton = addButton(QStringLiteral(":images/btnSaveAs.png"), 22, false, false);
    m_exportButton = addButton(QStringLiteral(":images/btnExport.png"), 22, false, false);

    m_resolutionComboBox = new CResolutionsComboBox(this);
    placeNext(m_resolutionComboBox, 200);
    m_resolutionComboBox->selectResolution(1920, 1080);
    connect(m_resolutionComboBox, &CResolutionsComboBox::onResolutionChanged, this,
            &CMainToolBar::onResolutionChanged);

    m_backgroundColorSelector = new CSimpleColorSelector(Qt::white, this);
    m_backgroundColorSelector->setObjectName(QStringLiteral("CMainToolBar_QPushButton"));
    placeNext(m_backgroundColorSelector, 60);
    connect(m_backgroundColorSelector, &CSimpleColorSelector::onColorChange, this,
            &CMainToolBar::onColorChange);

    m_divideButton = addButton(QStringLiteral(":images/btnDivideSeg.png"), 22, true, false);
    m_simplifyIconButton = addButton(QStringLiteral(":images/btnSimplifly.png"), 22, true, false);
    m_smoothIconButton = addButton(QStringLiteral(":images/btnSmoothMesh.png"), 27, true, false);
    m_closeOpenButton = addButton(QStringLiteral(":images/btnCloseOpenMesh.png"), 27, true, false);
    m_horizontalFlipButton =
        addButton(QStringLiteral(":images/btnHorzInvert.png"), 24, true, false);
    m_verticalFlipButton = addButton(QStringLiteral(":images/btnVertInvert.png"), 24, true, false);
    m_fillUnfillButton = addButton(QStringLiteral(":images/fillOrUnfillIcon.png"), 24, true, false);
    m_spotlightButton = addButton(QStringLiteral(":images/spotlightIcon.png"), 24, true, false);
    m_freezeTexturesButton =
        addButton(QStringLiteral(":images/freezeTextures.png"), 24, true, false);
    m_gridButton = addButton(QStringLiteral(":images/gridIcon.png"), 24, false, true);
    m_gridButton->setToolTip(tr("Enables/disables grid"));
    m_snapButton = addButton(QStringLiteral(":images/snapIcon.png"), 24, false, true);
    m_snapButton->setToolTip(tr("Enables/disables snap to grid for edition"));
}

QPushButton* CMainToolBar::addButton(const QString& icon, int iconSize, bool inverted,
                                     bool checkable)
{
    auto* button = new QPushButton(this);
    button->setObjectName(checkable ? QStringLiteral("CMainToolBar_Checkable_QPushButton")
                                    : QStringLiteral("CMainToolBar_QPushButton"));
    button->setIcon(iconFrom(icon, inverted));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCheckable(checkable);
    placeNext(button, kButtonWidth);
    return button;
}

void CMainToolBar::placeNext(QWidget* widget, int width)
{
    widget->setFocusPolicy(Qt::NoFocus);
    m_widgets.append({widget, width});
    placeWidgets();
}

void CMainToolBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeWidgets();
}

// A large interface scale leaves the bar narrower than its widgets: they then move closer, and
// the page-size list narrows, rather than fall off the right edge out of reach.
void CMainToolBar::placeWidgets()
{
    const int count = int(m_widgets.size());
    int natural = 2 * kLeft + kGap * (count - 1);
    for (const Placed& placed : m_widgets)
        natural += placed.width;
    // Until its window places it, the bar keeps its designed spacing.
    const int room = testAttribute(Qt::WA_Resized) ? width() : natural;
    int gap = kGap;
    if (natural > room && count > 1)
        gap = std::max(kMinimumGap, kGap - (natural - room + count - 2) / (count - 1));
    const int shortfall = std::max(0, natural - kGap * (count - 1) + gap * (count - 1) - room);
    int x = kLeft;
    for (const Placed& placed : m_widgets) {
        int width = placed.width;
        if (placed.widget == m_resolutionComboBox)
            width = std::max(kMinimumComboWidth, width - shortfall);
        placed.widget->setGeometry(x, kTop, width, kHeight);
        x += width + gap;
    }
}

void CMainToolBar::onColorChange(QColor colour)
{
    CRenderArea* canvas = m_renderWindow ? m_renderWindow->renderArea() : nullptr;
    if (!canvas || !canvas->drawn)
        return;
    canvas->commitDrawn();
    if (colour.alphaF() < 1.0) // a background is either opaque or fully transparent
        colour.setAlpha(0);
    canvas->drawn->backgroundColor = colour;
    canvas->refresh(true);
}

void CMainToolBar::onResolutionChanged(CResolution resolution)
{
    CRenderArea* canvas = m_renderWindow ? m_renderWindow->renderArea() : nullptr;
    if (!canvas || !canvas->drawn)
        return;
    canvas->commitDrawn();
    canvas->drawn->width = int(resolution.width);
    canvas->drawn->height = int(resolution.height);
    canvas->fitToWindow();
    canvas->renderFrame();
}

void CMainToolBar::showDocumentSize(int width, int height, UserDefinedEntry userDefined)
{
    const QSignalBlocker blocker(m_resolutionComboBox);
    const bool rewrite = userDefined == UserDefinedEntry::Rewrite ||
                         (userDefined == UserDefinedEntry::WhenNotPredefined &&
                          !CResolutionsComboBox::isPredefinedResolution(width, height));
    if (rewrite)
        setUserDefinedResolution(float(width), float(height));
    m_resolutionComboBox->fillResolutions();
    m_resolutionComboBox->selectResolution(width, height);
}

void CMainToolBar::showBackgroundColor(const QColor& colour)
{
    const QSignalBlocker blocker(m_backgroundColorSelector);
    m_backgroundColorSelector->setColor(colour);
}

void CMainToolBar::showGridState(bool grid, bool snap)
{
    const QSignalBlocker gridBlocker(m_gridButton);
    const QSignalBlocker snapBlocker(m_snapButton);
    m_gridButton->setChecked(grid);
    m_snapButton->setChecked(snap);
}
