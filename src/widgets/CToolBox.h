// A column of collapsible titled sections (ToolItem), used by the option panels and the
// animation tab. The layout always ends with a stretch after the items.
#pragma once

#include <QWidget>

class QVBoxLayout;
class ToolItem;

class CToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit CToolBox(QWidget* parent);

    ToolItem* addItem(ToolItem* item);
    // Height of the layout's geometry: the room the sections need inside a scroll area.
    int contentHeight() const;

    void setPanelMode(bool on) { m_panelMode = on; }
    bool panelMode() const { return m_panelMode; }
    void setRoundedTitleBars(bool rounded);
    bool roundedTitleBars() const { return m_roundedTitleBars; }

private:
    QVBoxLayout* m_layout = nullptr;
    bool m_panelMode = false;
    bool m_roundedTitleBars = true;
};
