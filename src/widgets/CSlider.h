// The slider of every option panel: a click on the groove jumps to the value, a floating tip
// follows the value, a click on the handle opens a typed-value field, and signals mark the
// beginning, course and end of each change so that listeners take one undo snapshot per gesture.
#pragma once

#include "base/NumberRange.h"

#include <QSlider>

#include <optional>

class CSliderLineEdit;

class CSlider : public QSlider
{
    Q_OBJECT
public:
    CSlider(Qt::Orientation orientation, QWidget* parent);
    explicit CSlider(QWidget* parent);

    void setValueEditable(bool editable) { m_valueEditable = editable; }
    bool isValueEditable() const { return m_valueEditable; }
    void setShowsValueInEdit(bool shows) { m_showsValueInEdit = shows; }
    bool showsValueInEdit() const { return m_showsValueInEdit; }
    void setDisplayScale(const double& scale) { m_displayScale = scale; }
    double displayScale() const { return m_displayScale; }
    // The range a typed value is held to before it is passed on, in displayed units. Until one
    // is set it is the slider's own range times the display scale (or times 1 when the field does
    // not show the scaled value). A field whose typed value may lie beyond the slider names the
    // range of what it sets.
    void setTypedRange(double minimum, double maximum);
    void setTypedRange(NumberRange range) { setTypedRange(range.minimum, range.maximum); }
    NumberRange typedRange() const;

    void setToolTipText(const QString& text, bool showNow);
    QString toolTipText() const { return m_toolTipText; }
    void showToolTipText();
    // Moves the slider (value truncated toward zero) without any signal.
    void setValueSilently(double value, bool updateEditText);
    CSliderLineEdit* lineEdit() const { return m_lineEdit; }

signals:
    void onStartMakingChanges();
    void onAfterMakingChanges();
    void onBeforeMakingChanges(int valueBefore);
    void onDoingChanges();
    void onValueEntendered(double value);
    void onLeave();
    void onEnter();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    void setUp();
    void jumpToPressedValue(const QPoint& position);
    void applyTypedValue();
    QRect handleRect() const;
    bool isOnHandle(const QPoint& position) const;

    bool m_valueEditable = true;
    CSliderLineEdit* m_lineEdit = nullptr;
    int m_valueAtPress = 0;
    bool m_pressed = false;
    QString m_toolTipText;
    bool m_showsValueInEdit = false;
    double m_displayScale = 1.0;
    std::optional<NumberRange> m_typedRange;
    QString m_textAtOpen; // what the field showed when it opened, put back when an entry is refused
};

// The slider position for a value in slider steps, truncated toward zero and held to the slider's
// range; a value that is no number keeps the current position. Values typed by the user or read
// from a file may lie far outside the range, beyond what an int can hold.
int sliderPositionFor(const QAbstractSlider& slider, double steps);
