// Edits an arrow of a slide by numbers: both points (percent) and the label.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CArrowPanel;
}
class CArrowSliderElement;

class CArrowPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CArrowPanel(QWidget* parent = nullptr);
    ~CArrowPanel() override;

    // Shows the element's values without writing anything back into it.
    void setElement(CArrowSliderElement* element);
    [[nodiscard]] CArrowSliderElement* element() const { return m_element; }
    // Called when an element is destroyed: the panel stops editing it.
    void forgetElement(const CArrowSliderElement* element);

private slots:
    void on_textEdit_textChanged();
    void on_x1Spin_valueChanged(double value);
    void on_y1Spin_valueChanged(double value);
    void on_x2Spin_valueChanged(double value);
    void on_y2Spin_valueChanged(double value);

private:
    std::unique_ptr<Ui::CArrowPanel> m_ui;
    CArrowSliderElement* m_element = nullptr;
};
