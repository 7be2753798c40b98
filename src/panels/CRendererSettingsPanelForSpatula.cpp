/*
 * Cuts the shared settings panel down to one size slider that counts in hundredths of the pen
 * width: moving it writes the pen, and updateFromPen() loads it from the pen.
 */
#include "panels/CRendererSettingsPanelForSpatula.h"

#include "canvas/C2DMeshRender.h"
#include "model/CPen.h"
#include "widgets/CSlider.h"
#include "widgets/CToolBox.h"
#include "widgets/ToolItem.h"

#include <QSignalBlocker>

CRendererSettingsPanelForSpatula::CRendererSettingsPanelForSpatula(C2DMeshRender* tool,
                                                                   QWidget* parent)
    : CRendererSettingsPanel(tool, parent)
{
    for (ToolItem* item : {m_texturesItem, m_colorsItem, m_adjustmentsItem, m_dynamicsItem})
        if (item)
            item->hide();
    QWidget* page = createSectionPage(200);
    m_spatulaSizeSlider = new CSlider(Qt::Horizontal, page);
    addLabeledControl(m_spatulaSizeSlider, QStringLiteral("Size"), 300, 10, 0, 0, true, 0);
    // 0 to 1500 stands for widths from 0 to 15, so position 250 gives a width of 2.5.
    m_spatulaSizeSlider->setRange(0, 1500);
    // A click on the handle opens the typed-value field: what is typed there becomes the value.
    m_spatulaSizeSlider->setShowsValueInEdit(true);
    connect(m_spatulaSizeSlider, &QSlider::valueChanged, this,
            &CRendererSettingsPanelForSpatula::onSpatulaPenWidthSliderValueChanged);
    m_toolBox->addItem(
        new ToolItem(tr("Adjustments"), page, QStringLiteral(":images/penSettings.png")));
}

void CRendererSettingsPanelForSpatula::updateFromPen()
{
    if (!m_spatulaSizeSlider || !pen())
        return;
    // Without the blocker, setValue() would run the slot below and write the pen back from a whole
    // slider position: a width of 2.345 would lose its last digit.
    const QSignalBlocker blocker(m_spatulaSizeSlider);
    m_spatulaSizeSlider->setValue(
        sliderPositionFor(*m_spatulaSizeSlider, 100.0 * double(pen()->width)));
}

void CRendererSettingsPanelForSpatula::onSpatulaPenWidthSliderValueChanged(int value)
{
    if (CPen* p = pen())
        p->width = value / 100.0f;
}
