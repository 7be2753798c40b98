/*
 * Strips the inherited renderer panel down to its fill controls: the constructor hides three tool
 * sections and the contour widgets, then the label whose text is Contour, which it has to look up
 * by that text.
 */
#include "panels/CRendererSettingsPanelForBucket.h"

#include "colour/CHSVColorWidget.h"
#include "widgets/ToolItem.h"

#include <QLabel>
#include <QPushButton>

CRendererSettingsPanelForBucket::CRendererSettingsPanelForBucket(C2DMeshRender* tool,
                                                                 QWidget* parent)
    : CRendererSettingsPanel(tool, parent)
{
    for (ToolItem* item : {m_texturesItem, m_adjustmentsItem, m_dynamicsItem})
        if (item)
            item->hide();
    m_contourColorWidget->setVisible(false);
    m_contourDialogButton->setVisible(false);
    m_contourDropperButton->setVisible(false);
    const QString contour = QStringLiteral("Contour");
    // findChildren also reaches labels nested deeper in the panel.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == contour)
            label->hide();
}
