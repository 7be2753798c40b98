// A wide, frameless copy of a panel slider along the bottom of the canvas, opened by a click on
// the slider's property picture. Moving it drives the panel slider; it shows the property's name
// and value and deletes itself two seconds after the user stops using it. Keys typed while it has
// the focus still reach the canvas.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

class CSlider;
class QAbstractSlider;
class QLabel;
class QVBoxLayout;

class CSliderPopupDIalog : public QDialog
{
    Q_OBJECT
public:
    // source is a CSlider; parent is the canvas, along whose bottom the pop-up opens.
    CSliderPopupDIalog(QAbstractSlider* source, QWidget* parent);
    ~CSliderPopupDIalog() override;

    // "<b>" + the source's tool tip + "</b> : " + the source's floating tip text.
    void updateLabel(QWidget* source);
    CSlider* slider() const;
    QLabel* label() const;
    QTimer& hideTimer() { return m_hideTimer; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr;
        QLabel* label = nullptr;
        CSlider* slider = nullptr;
    };

    void buildForm();
    void followSource();
    void placeAlongCanvasBottom();

    QTimer m_hideTimer;
    QPointer<QAbstractSlider> m_source;
    std::unique_ptr<Form> ui;
};

// The one open pop-up, null when none.
extern CSliderPopupDIalog* g_sliderPopup;
