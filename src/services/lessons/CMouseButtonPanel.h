// The form shown for a mouse button element; it edits nothing.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CMouseButtonPanel;
}

class CMouseButtonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CMouseButtonPanel(QWidget* parent = nullptr);
    ~CMouseButtonPanel() override;

private:
    std::unique_ptr<Ui::CMouseButtonPanel> m_ui;
};
