// Edits the position of a keyboard shortcut of a slide, in percent; its keys stay as they are.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CShortCutPanel;
}
class CShortCutSliderElement;

class CShortCutPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CShortCutPanel(QWidget* parent = nullptr);
    ~CShortCutPanel() override;

    void setElement(CShortCutSliderElement* element);
    [[nodiscard]] CShortCutSliderElement* element() const { return m_element; }
    void forgetElement(const CShortCutSliderElement* element);

private slots:
    void on_x1Spin_valueChanged(double value);
    void on_y1Spin_valueChanged(double value);

private:
    std::unique_ptr<Ui::CShortCutPanel> m_ui;
    CShortCutSliderElement* m_element = nullptr;
};
