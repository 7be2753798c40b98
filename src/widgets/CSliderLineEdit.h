// The typed-value field that opens over a slider, with an optional bold unit at its right end.
#pragma once

#include <QLineEdit>

class QLabel;

class CSliderLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CSliderLineEdit(QWidget* parent);

    void setUnitText(const QString& unit);
    // Only while the field is hidden; emits nothing.
    void setValueText(double value);

signals:
    void onLeave();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeUnitLabel();

    QLabel* m_unitLabel;
};

// Writes `value` as "%3.2f" into `edit`.
void setSliderEditText(QLineEdit* edit, double value);
