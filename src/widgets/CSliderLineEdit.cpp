/*
 * A number field that closes itself and tells its owner when it is done. Return, Enter and Escape
 * hide it; losing the focus hides it too and emits onLeave, on which the owner reads the text.
 */
#include "widgets/CSliderLineEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

void setSliderEditText(QLineEdit* edit, double value)
{
    edit->setText(QString::asprintf("%3.2f", value));
}

CSliderLineEdit::CSliderLineEdit(QWidget* parent) : QLineEdit(parent), m_unitLabel(new QLabel(this))
{
    m_unitLabel->setAlignment(Qt::AlignRight | Qt::AlignHCenter);
    m_unitLabel->setStyleSheet("color: yellow;");
    m_unitLabel->hide();
}

void CSliderLineEdit::setUnitText(const QString& unit)
{
    m_unitLabel->setText("<b>" + unit + "</b>");
    placeUnitLabel();
    m_unitLabel->show();
}

void CSliderLineEdit::setValueText(double value)
{
    // A visible field may hold a half-typed number, which an update from outside must not replace.
    if (isVisible())
        return;
    const QSignalBlocker blocker(this);
    setSliderEditText(this, value);
}

void CSliderLineEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Hiding a widget takes its focus away, so focusOutEvent follows and emits onLeave for
        // these keys too.
        hide();
        // The key closed the field: the window and the canvas behind it must not act on it too
        // (Escape there drops the selection being edited).
        event->accept();
    }
}

void CSliderLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    hide();
    emit onLeave();
}

void CSliderLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeUnitLabel();
}

void CSliderLineEdit::placeUnitLabel()
{
    // No layout manages the label, so this strip of 30 pixels at the right end is set again on
    // each resize.
    m_unitLabel->setGeometry(width() - 30, 2, 30, height() - 4);
}
