// The small chooser of a key frame's interpolation type, opened from the key's yellow dot on
// the timeline. It sets that one key's type (no undo step) and closes when it loses focus.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QVector>

class QPushButton;

class CInterpolationTypeWidget : public QDialog
{
    Q_OBJECT
public:
    CInterpolationTypeWidget(QPoint position, qint64 frame, QWidget* parent);

    [[nodiscard]] const QVector<QPushButton*>& buttons() const { return m_buttons; }
    [[nodiscard]] qint64 frame() const { return m_frame; }

public slots:
    void onButtonPressed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPoint m_position;
    qint64 m_frame = 0;
    QVector<QPushButton*> m_buttons;
};
