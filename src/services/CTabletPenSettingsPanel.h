// Preferences page "Table/Pen": whether tablet pen pressure is used and what it acts on.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CTabletPenSettingsPanel;
}

class CTabletPenSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CTabletPenSettingsPanel(QWidget* parent = nullptr);
    ~CTabletPenSettingsPanel() override;

    // Stores the four boxes in the settings store, without saving it.
    void apply();

private slots:
    void on_enableCheckBox_stateChanged(int state);

private:
    std::unique_ptr<Ui::CTabletPenSettingsPanel> m_ui;
};
