// Edits a rectangle of a slide by numbers: both corners, in percent.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CRectanglePanel;
}
class CRectangleSliderElement;

class CRectanglePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CRectanglePanel(QWidget* parent = nullptr);
    ~CRectanglePanel() override;

    // Shows the element's values without writing anything back into it.
    void setElement(CRectangleSliderElement* element);
    [[nodiscard]] CRectangleSliderElement* element() const { return m_element; }
    // Called when an element is destroyed: the panel stops editing it.
    void forgetElement(const CRectangleSliderElement* element);

private slots:
    void on_x1Spin_valueChanged(double value);
    void on_y1Spin_valueChanged(double value);
    void on_x2Spin_valueChanged(double value);
    void on_y2Spin_valueChanged(double value);

private:
    std::unique_ptr<Ui::CRectanglePanel> m_ui;
    CRectangleSliderElement* m_element = nullptr;
};
