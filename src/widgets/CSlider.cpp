/*
 * Turns presses, drags and typed entries into slider values, with signals around each change. A
 * press records the value and emits the before and start signals, moves emit the doing signal, and
 * the release compares the value with the recorded one. A changed value ends the gesture; an
 * unchanged one opens the text field laid over the slider, if editing is allowed. When that field
 * loses the focus, applyTypedValue checks its number and passes it on. The display scale converts
 * slider steps to displayed numbers.
 */
#include "widgets/CSlider.h"

#include "widgets/CSliderLineEdit.h"
#include "widgets/CToolTip.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

int sliderPositionFor(const QAbstractSlider& slider, double steps)
{
    return heldToInt(steps, slider.minimum(), slider.maximum(), slider.value());
}

CSlider::CSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    setUp();
}

CSlider::CSlider(QWidget* parent) : QSlider(parent)
{
    setUp();
}

void CSlider::setUp()
{
    m_pressed = false;
    m_valueAtPress = value();
    m_showsValueInEdit = false;
    m_displayScale = 1.0;
    m_lineEdit = new CSliderLineEdit(this);
    m_lineEdit->hide();
    connect(m_lineEdit, &CSliderLineEdit::onLeave, this, &CSlider::applyTypedValue);
    m_valueEditable = true;
}

void CSlider::setToolTipText(const QString& text, bool showNow)
{
    m_toolTipText = text;
    if (showNow)
        showToolTipText();
}

void CSlider::showToolTipText()
{
    // The tip's top-left corner lies 36 pixels above the slider's own.
    if (!m_toolTipText.isEmpty())
        CToolTip::showText(mapToGlobal(QPoint(0, -36)), m_toolTipText);
}

void CSlider::setValueSilently(double newValue, bool updateEditText)
{
    const int position = sliderPositionFor(*this, newValue);
    if (value() != position) {
        // Blocking stops valueChanged, but sliderChange is a virtual call and still runs, so the
        // handle is repainted.
        const QSignalBlocker blocker(this);
        setValue(position);
    }
    // An open field holds what the user is typing and is left alone. The text gets the value
    // untruncated: 2.75 puts the slider at 2 and shows "2.75".
    if (updateEditText && m_lineEdit->isHidden()) {
        const QSignalBlocker blocker(m_lineEdit);
        setSliderEditText(m_lineEdit, newValue);
    }
}

void CSlider::setTypedRange(double minimum, double maximum)
{
    m_typedRange = NumberRange{std::min(minimum, maximum), std::max(minimum, maximum)};
}

NumberRange CSlider::typedRange() const
{
    if (m_typedRange)
        return *m_typedRange;
    const double scale = m_showsValueInEdit ? m_displayScale : 1.0;
    // A negative scale swaps the ends, hence the min and max below: 0 to 100 at scale -0.5 gives
    // -50 to 0.
    const double a = minimum() * scale, b = maximum() * scale;
    return NumberRange{std::min(a, b), std::max(a, b)};
}

QRect CSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

bool CSlider::isOnHandle(const QPoint& position) const
{
    return handleRect().contains(position);
}

void CSlider::jumpToPressedValue(const QPoint& position)
{
    const QRect handle = handleRect();
    const double range = double(maximum() - minimum());
    int jumped;
    if (orientation() == Qt::Horizontal) {
        // The handle's centre can only travel from half to limit, so the press is held to that
        // stretch. Width 200 and an 11-pixel handle give half 6 and limit 194; with a range of 0
        // to 100, x = 100 gives 94 / 188 * 100 = 50, and x = 3 is pulled to 6, the minimum.
        const double half = handle.width() * 0.5 + 0.5;
        const double limit = width() - half;
        double pos = position.x();
        if (half > pos)
            pos = int(half);
        if (pos > limit)
            pos = int(limit);
        jumped = int((pos - half) / (limit - half) * range + minimum());
    } else {
        const double half = handle.height() * 0.5 + 0.5;
        // Widget y grows downward; measured from the bottom, a higher press gives a larger value.
        const double d = height() - position.y();
        const double limit = height() - half;
        double pos = d;
        if (half > d)
            pos = int(half);
        if (pos > limit)
            pos = int(limit);
        jumped = int(range * ((pos - half) / (limit - half)) + minimum());
    }
    setValue(invertedAppearance() ? maximum() - jumped : jumped);
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    // Taken before any jump, so that a click on the groove counts as a change when the button is
    // released.
    m_valueAtPress = value();
    emit onBeforeMakingChanges(m_valueAtPress);
    if (event->button() == Qt::LeftButton && !isOnHandle(event->pos())) {
        jumpToPressedValue(event->pos());
        showToolTipText();
        // The press now grabs the handle where it landed, as if it had been pressed there,
        // so that the standard handling starts a drag rather than a page step.
        QMouseEvent onHandle(event->type(), handleRect().center(), event->windowPos(),
                             event->screenPos(), event->button(), event->buttons(),
                             event->modifiers());
        QSlider::mousePressEvent(&onHandle);
    } else {
        showToolTipText();
        QSlider::mousePressEvent(event);
    }
    emit onStartMakingChanges();
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    emit onDoingChanges();
}

void CSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    // Only changes during a press bring up the tip; values set by code or keys at other times do
    // not.
    if (m_pressed && change == SliderValueChange)
        showToolTipText();
}

void CSlider::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QSlider::mouseReleaseEvent(event);
    // With editing switched off, a click that changed nothing still ends the gesture here instead
    // of opening the field.
    if (value() != m_valueAtPress || !m_valueEditable) {
        emit onAfterMakingChanges();
        return;
    }
    // Value 50 at scale 0.01 opens as "0.50". Without this flag the field keeps the text last
    // written to it.
    if (m_showsValueInEdit)
        setSliderEditText(m_lineEdit, value() * m_displayScale);
    m_textAtOpen = m_lineEdit->text();
    m_lineEdit->show();
    m_lineEdit->selectAll();
    // The field closes by losing the focus, so it has to have it first.
    m_lineEdit->setFocus();
}

void CSlider::applyTypedValue()
{
    m_lineEdit->hide();
    bool isNumber = false;
    const double text = m_lineEdit->text().toDouble(&isNumber);
    // "nan" and "inf" parse as numbers, but no pen value or effect can take them. A refused entry
    // leaves the value as it was, and so the field shows it again when it next opens.
    if (!isNumber || !std::isfinite(text)) {
        if (!m_textAtOpen.isNull()) {
            const QSignalBlocker blocker(m_lineEdit);
            m_lineEdit->setText(m_textAtOpen);
        }
        return;
    }
    // A number far beyond the field (1e39 is a double but no float) would overflow what it sets.
    const double typed = heldToRange(text, typedRange(), text);
    // Start, value and end are emitted together, which makes a typed entry a complete change of
    // its own.
    emit onStartMakingChanges();
    emit onValueEntendered(typed);
    emit onAfterMakingChanges();
    // Rounding comes before the truncation in sliderPositionFor: 0.3 / 0.1 is 2.9999999999999996
    // in doubles and would otherwise land on 2 instead of 3. A zero scale has no inverse, so the
    // slider then stays put.
    if (m_showsValueInEdit && m_displayScale != 0.0)
        setValue(sliderPositionFor(*this, std::round(typed / m_displayScale)));
}

void CSlider::focusOutEvent(QFocusEvent* event)
{
    QSlider::focusOutEvent(event);
    // Focus lost while the button is down is part of the gesture and is not reported as leaving.
    if (!m_pressed)
        emit onLeave();
}

void CSlider::enterEvent(QEvent* event)
{
    QSlider::enterEvent(event);
    emit onEnter();
}

void CSlider::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    m_lineEdit->setGeometry(0, 0, width(), height());
}
