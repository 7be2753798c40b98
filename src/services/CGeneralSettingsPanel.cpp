/*
 * Builds the widgets of a preferences page, fills them from the settings store and writes them
 * back on request. The constructor runs setupUi() and then showSettings(), which copies the store
 * into the widgets; from then on the widgets hold the user's edits, and the page leaves the store
 * alone until apply() copies them back and saves. Both directions use CLumevoraSettings::instance,
 * which must point at a live store before the page is created. A new option needs a widget in
 * Form, a row in setupUi() and a line in both showSettings() and apply().
 */
#include "CGeneralSettingsPanel.h"

#include "SettingsPageLayout.h"
#include "model/CLumevoraSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

// The pointers do not own anything: the widgets made in setupUi() get a Qt parent, which deletes
// them, so destroying Form frees none of them. They are null until setupUi() has run.
struct CGeneralSettingsPanel::Form
{
    // Form is not a QObject, so it has no tr() of its own. The context string has to match the one
    // the translations use for this class, otherwise the source text is shown.
    static QString tr(const char* text)
    {
        return QCoreApplication::translate("CGeneralSettingsPanel", text);
    }

    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGroupBox* startingToolGroupBox = nullptr;
    QRadioButton* initWithPointClickPenRadio = nullptr;
    QRadioButton* initWithFreeHandPenRadio = nullptr;
    QCheckBox* initWithAutoCloseRadio = nullptr;
    QCheckBox* initWithAutoSimplifly = nullptr;
    QCheckBox* smoothBeforeSimplifyCheckbox = nullptr;
    QSpinBox* minSpacementSpinBox = nullptr;
    QSpinBox* simplifyFactorCountSpinEdit = nullptr;
    QComboBox* simplificationMethodComboBox = nullptr;
    QCheckBox* alsoCopyCheckbox = nullptr;
    QCheckBox* alsoMoveCheckBox = nullptr;
    QCheckBox* hideObjectsAtSourceWhenMoveCheckBox = nullptr;
    QCheckBox* clearKeyframesCheckBox = nullptr;
    QCheckBox* drawPageDottedContoursCheckBox = nullptr;
    QComboBox* zoomComboBox = nullptr;
    QSpinBox* undoHistorySpin = nullptr;

    void setupUi(QWidget* page);

private:
    QWidget* contents() const { return scrollAreaWidgetContents; }
    QLabel* label(const char* name, const QString& text);
    QFrame* line(const char* name, int row);
    QCheckBox* checkBox(const char* name, const QString& text, int row, const char* icon = nullptr);
    QSpinBox* spinRow(int row, const char* labelName, const QString& labelText,
                      const char* spinName, int minimum, int maximum, const char* unitName,
                      const QString& unit);
};

// Makes the label without placing it; the caller adds it to the cell it needs, as spinRow() does
// for caption and unit.
QLabel* CGeneralSettingsPanel::Form::label(const char* name, const QString& text)
{
    auto* label = new QLabel(text, contents());
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame* CGeneralSettingsPanel::Form::line(const char* name, int row)
{
    QFrame* line = makeSeparatorLine(name, contents());
    gridLayout->addWidget(line, row, 0, 1, 3);
    return line;
}

// The box spans all three columns of its row. A null icon, the default, leaves it with text only.
QCheckBox* CGeneralSettingsPanel::Form::checkBox(const char* name, const QString& text, int row,
                                                 const char* icon)
{
    auto* box = new QCheckBox(text, contents());
    box->setObjectName(QString::fromLatin1(name));
    if (icon) {
        box->setIcon(QIcon(QString::fromLatin1(icon)));
        box->setIconSize(QSize(32, 32));
    }
    gridLayout->addWidget(box, row, 0, 1, 3);
    return box;
}

// Puts caption, spin box and unit into columns 0, 1 and 2. Since the range is set here, a later
// setValue() outside it is clamped to the nearer end: with 0 to 10, a stored 12 shows as 10, and
// apply() then stores 10.
QSpinBox* CGeneralSettingsPanel::Form::spinRow(int row, const char* labelName,
                                               const QString& labelText, const char* spinName,
                                               int minimum, int maximum, const char* unitName,
                                               const QString& unit)
{
    gridLayout->addWidget(label(labelName, labelText), row, 0);
    auto* spin = new QSpinBox(contents());
    spin->setObjectName(QString::fromLatin1(spinName));
    spin->setRange(minimum, maximum);
    gridLayout->addWidget(spin, row, 1);
    gridLayout->addWidget(label(unitName, unit), row, 2);
    return spin;
}

// Must run once, before showSettings() or apply() touches a field. Grid rows are numbered by hand,
// with 8, 10 and 20 to 22 left empty, so a new option has to take a free row or the rows below it
// must be renumbered.
void CGeneralSettingsPanel::Form::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CGeneralSettingsPanel"));
    page->resize(681, 647);
    page->setStyleSheet(QString());
    page->setWindowTitle(tr("Form"));

    // Has to come first: the helpers parent their widgets to the scroll area's contents and add
    // them to gridLayout, which is installed on those contents just below.
    const ScrollingPage frame = makeScrollingPage(page);
    verticalLayout = frame.verticalLayout;
    scrollArea = frame.scrollArea;
    scrollAreaWidgetContents = frame.scrollAreaWidgetContents;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setLineWidth(0);
    gridLayout = new QGridLayout(scrollAreaWidgetContents);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(15);
    const int margin = page->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    gridLayout->setContentsMargins(margin, margin, margin, 30);

    // The group box has no layout, so its buttons are placed by hand: the first covers y 31 to 61,
    // the second 61 to 91, which fits the minimum height of 100. Sharing this parent also makes
    // the two buttons exclude each other.
    startingToolGroupBox = new QGroupBox(tr("Tool that Lumevora should start using"), contents());
    startingToolGroupBox->setObjectName(QStringLiteral("startingToolGroupBox"));
    startingToolGroupBox->setMinimumHeight(100);
    initWithPointClickPenRadio =
        new QRadioButton(tr("Start Lumevora with point click pen"), startingToolGroupBox);
    initWithPointClickPenRadio->setObjectName(QStringLiteral("initWithPointClickPenRadio"));
    initWithPointClickPenRadio->setGeometry(20, 31, 441, 30);
    initWithFreeHandPenRadio =
        new QRadioButton(tr("Start Lumevora with free hand pen"), startingToolGroupBox);
    initWithFreeHandPenRadio->setObjectName(QStringLiteral("initWithFreeHandPenRadio"));
    initWithFreeHandPenRadio->setGeometry(20, 61, 441, 30);
    gridLayout->addWidget(startingToolGroupBox, 0, 0, 1, 3);

    line("line", 1);
    initWithAutoCloseRadio = checkBox("initWithAutoCloseRadio", tr("Start with auto close enabled"),
                                      2, ":/images/fillOrUnfillIcon.png");
    initWithAutoSimplifly =
        checkBox("initWithAutoSimplifly", tr("Start with auto simplify after use a Free Hand Tool"),
                 3, ":/images/btnSmoothMesh.png");
    smoothBeforeSimplifyCheckbox =
        checkBox("smoothBeforeSimplifyCheckbox", tr("Smooth objects before simplify"), 4,
                 ":/images/btnSimplifly.png");
    line("line_3", 5)->setMinimumWidth(150);

    minSpacementSpinBox = spinRow(6, "label", tr("Spacement while drawing with free hand tools"),
                                  "minSpacementSpinBox", int(CLumevoraSettings::minFreeHandSpacing),
                                  int(CLumevoraSettings::maxFreeHandSpacing), "label_2", tr("px"));
    simplifyFactorCountSpinEdit =
        spinRow(7, "label_4", tr("Simplify factor count"), "simplifyFactorCountSpinEdit", 0, 10,
                "label_3", tr("times"));
    simplifyFactorCountSpinEdit->setValue(1);

    gridLayout->addWidget(label("label_5", tr("Simplification method")), 9, 0);
    simplificationMethodComboBox = new QComboBox(contents());
    simplificationMethodComboBox->setObjectName(QStringLiteral("simplificationMethodComboBox"));
    simplificationMethodComboBox->setMaximumWidth(200);
    // The index of an item is the number kept in the store: 0 Default, 1 RDP, 2 Detailed and
    // Analytical. Append new methods at the end; inserting or reordering would change the meaning
    // of values already saved. The zoom list below works the same way.
    simplificationMethodComboBox->addItems(
        {tr("Default"), tr("RDP(Ramer Douglas Peucker)"), tr("Detailed and Analytical")});
    gridLayout->addWidget(simplificationMethodComboBox, 9, 1, 1, 2);

    line("line_2", 11);
    alsoCopyCheckbox =
        checkBox("alsoCopyCheckbox",
                 tr("Also copy keyframes to new timeline position when copy frames"), 12);
    alsoMoveCheckBox =
        checkBox("alsoMoveCheckBox",
                 tr("Also move keyframes to new timeline position when move frames"), 13);
    hideObjectsAtSourceWhenMoveCheckBox =
        checkBox("hideObjectsAtSourceWhenMoveCheckBox",
                 tr("invalidate objects in source when moving to another position"), 14);
    hideObjectsAtSourceWhenMoveCheckBox->setToolTip(
        tr("If enabled, when you move objects and keyframes from one position to another "
           "position in the timeline, the same content in the original position will be hidden."));
    clearKeyframesCheckBox =
        checkBox("clearKeyframesCheckBox", tr("Clear keyframes after interpolation"), 15);
    drawPageDottedContoursCheckBox =
        checkBox("drawPageDottedContoursCheckBox", tr("Draw Page Dotted Contour"), 16);
    drawPageDottedContoursCheckBox->setToolTip(
        tr("If enabled, Lumevora will render a dotted rectangle to show your document/draw page "
           "limits"));
    line("line_4", 17);

    gridLayout->addWidget(label("label_6", tr("Zoom based on")), 18, 0);
    zoomComboBox = new QComboBox(contents());
    zoomComboBox->setObjectName(QStringLiteral("zoomComboBox"));
    const QIcon zoomIcon(QStringLiteral(":/images/zoomHighIco.png"));
    zoomComboBox->addItem(zoomIcon, tr("Center"));
    zoomComboBox->addItem(zoomIcon, tr("Current mouse pos"));
    gridLayout->addWidget(zoomComboBox, 18, 1, 1, 2);

    gridLayout->addWidget(label("label_7", tr("Undo history")), 19, 0);
    undoHistorySpin = new QSpinBox(contents());
    undoHistorySpin->setObjectName(QStringLiteral("undoHistorySpin"));
    // A stored size below 15 shows as 15, one above 2000 as 2000, and apply() saves what is shown.
    undoHistorySpin->setRange(15, 2000);
    undoHistorySpin->setSuffix(tr(" actions"));
    gridLayout->addWidget(undoHistorySpin, 19, 1, 1, 2);

    // The expanding spacer takes up spare height, keeping the rows above together at the top.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 23,
                        0);
    finishScrollingPage(frame);
    // Finds the children by object name, so it can only follow their creation and naming.
    QMetaObject::connectSlotsByName(page);
}

CGeneralSettingsPanel::CGeneralSettingsPanel(QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    showSettings();
}

// Defaulted here and not in the header because unique_ptr can only delete Form where the struct is
// complete.
CGeneralSettingsPanel::~CGeneralSettingsPanel() = default;

// Widgets clamp or replace values they cannot hold. What they show afterwards is what apply()
// writes, even if the user changes nothing; only the starting pen is exempt.
void CGeneralSettingsPanel::showSettings()
{
    const CLumevoraSettings* s = CLumevoraSettings::instance;
    Form& f = *m_form;
    // When the stored tool is neither pen, both buttons stay unchecked, the state apply() relies
    // on to leave that value alone.
    f.initWithFreeHandPenRadio->setChecked(s->initialRenderTool() == FreeHandPen);
    f.initWithPointClickPenRadio->setChecked(s->initialRenderTool() == PointClickPen);
    f.initWithAutoCloseRadio->setChecked(s->useAutoCloseWhileDrawing());
    f.initWithAutoSimplifly->setChecked(s->useAutoSimplifyAfterFreeHandTools());
    // The fraction is dropped: a stored 4.7 shows as 4, if the range allows it, and apply() stores
    // 4.0.
    f.minSpacementSpinBox->setValue(int(std::trunc(s->minSpacementWhileDrawing())));
    f.alsoCopyCheckbox->setChecked(s->alsoCopyDrawnKeyFramesWhenCopyFrames());
    f.alsoMoveCheckBox->setChecked(s->alsoMoveDrawnKeyFramesWhenMoveFrames());
    f.clearKeyframesCheckBox->setChecked(s->clearDrawnKeyFramesAfterTimelineOperations());
    f.smoothBeforeSimplifyCheckbox->setChecked(s->shouldSmoothBeforeSimplify());
    f.simplifyFactorCountSpinEdit->setValue(s->simplifyFactorCount());
    f.drawPageDottedContoursCheckBox->setChecked(s->drawPageDottedContour());
    f.hideObjectsAtSourceWhenMoveCheckBox->setChecked(
        s->hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline());
    // A value no item names works as the first item (the default simplification, zooming on the
    // view's centre): shown and kept as that, not as a blank list that OK stored as -1.
    const auto showChoice = [](QComboBox* list, int value) {
        // With three items, 2 is accepted while 3 and -1 both select item 0. The list must already
        // be filled, as count() is the upper bound.
        list->setCurrentIndex(value >= 0 && value < list->count() ? value : 0);
    };
    showChoice(f.simplificationMethodComboBox, s->simplificationMethod());
    showChoice(f.zoomComboBox, s->zoomMethod());
    f.undoHistorySpin->setValue(s->undoHistorySize());
}

// The setters come first and save() last, so one save covers all the changes. The numbers are not
// checked again here: the spin boxes keep to their ranges, and showSettings() has selected an item
// in both lists.
void CGeneralSettingsPanel::apply()
{
    CLumevoraSettings* s = CLumevoraSettings::instance;
    const Form& f = *m_form;
    // A stored pen that neither button names stays as it is unless the user picks one.
    if (f.initWithFreeHandPenRadio->isChecked())
        s->setInitialRenderTool(FreeHandPen);
    else if (f.initWithPointClickPenRadio->isChecked())
        s->setInitialRenderTool(PointClickPen);
    s->setUseAutoCloseWhileDrawing(f.initWithAutoCloseRadio->isChecked());
    s->setUseAutoSimplifyAfterFreeHandTools(f.initWithAutoSimplifly->isChecked());
    s->setMinSpacementWhileDrawing(float(f.minSpacementSpinBox->value()));
    s->setAlsoCopyDrawnKeyFramesWhenCopyFrames(f.alsoCopyCheckbox->isChecked());
    s->setAlsoMoveDrawnKeyFramesWhenMoveFrames(f.alsoMoveCheckBox->isChecked());
    s->setClearDrawnKeyFramesAfterTimelineOperations(f.clearKeyframesCheckBox->isChecked());
    s->setShouldSmoothBeforeSimplify(f.smoothBeforeSimplifyCheckbox->isChecked());
    s->setSimplifyFactorCount(f.simplifyFactorCountSpinEdit->value());
    s->setDrawPageDottedContour(f.drawPageDottedContoursCheckBox->isChecked());
    s->setHideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline(
        f.hideObjectsAtSourceWhenMoveCheckBox->isChecked());
    s->setSimplificationMethod(f.simplificationMethodComboBox->currentIndex());
    s->setZoomMethod(f.zoomComboBox->currentIndex());
    s->setUndoHistorySize(f.undoHistorySpin->value());
    s->save();
}
