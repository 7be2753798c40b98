/*
 * Builds the pop-up by hand, copies the panel slider's range and value, and then forwards every
 * change and gesture to that slider. The global pointer names the newest pop-up, and opening
 * another one schedules the old one for deletion. A single-shot timer ends the pop-up's life. The
 * source is held in a QPointer, so the handlers do nothing to a panel slider that has been
 * destroyed meanwhile.
 */
#include "panels/CSliderPopupDIalog.h"

#include "canvas/CRenderArea.h"
#include "widgets/CSlider.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

CSliderPopupDIalog* g_sliderPopup = nullptr;

namespace {

constexpr int kHideDelayMs = 2000;

// The result is null for a null pointer as well as for another slider class, so callers need a
// single test.
CSlider* asCSlider(QAbstractSlider* slider)
{
    return qobject_cast<CSlider*>(slider);
}

} // namespace

CSliderPopupDIalog::CSliderPopupDIalog(QAbstractSlider* source, QWidget* parent)
    : QDialog(parent), m_source(source), ui(std::make_unique<Form>())
{
    // The old pop-up is deleted later, from the event loop, when the global already points to this
    // one.
    if (g_sliderPopup)
        g_sliderPopup->deleteLater();
    g_sliderPopup = this;
    // No stays-on-bottom hint: some window managers would bury the pop-up under the main window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    buildForm();

    CSlider* slider = ui->slider;
    slider->setOrientation(Qt::Horizontal);
    if (source) {
        // The range must precede the value, because setValue clamps: with a range of 0 to 99 still
        // in force, 150 would become 99.
        slider->setMinimum(source->minimum());
        slider->setMaximum(source->maximum());
        slider->setValue(source->value());
    }
    slider->setMaximumHeight(80);
    slider->setValueEditable(false);
    ui->label->setTextFormat(Qt::RichText);
    updateLabel(source);
    slider->setFocus();
    // The floating tip is emptied after updateLabel has read it for the label.
    if (CSlider* panelSlider = asCSlider(source))
        panelSlider->setToolTipText(QString(), false);
    // Connected after the initial value is set, so copying that value is not sent back to the
    // source as a change.
    followSource();
    placeAlongCanvasBottom();
}

CSliderPopupDIalog::~CSliderPopupDIalog()
{
    // A replaced pop-up dies after its successor has registered and must not clear the successor's
    // pointer.
    if (g_sliderPopup == this)
        g_sliderPopup = nullptr;
}

void CSliderPopupDIalog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CSliderPopupDIalog"));
    resize(699, 68);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The -1 leaves the bottom margin to the style.
    ui->verticalLayout->setContentsMargins(2, 5, 2, -1);
    ui->label = new QLabel(this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->slider = new CSlider(this);
    ui->slider->setObjectName(QStringLiteral("slider"));
    ui->slider->setMinimumSize(0, 30);
    ui->verticalLayout->addWidget(ui->label);
    ui->verticalLayout->addWidget(ui->slider);
    setWindowTitle(tr("Dialog"));
}

void CSliderPopupDIalog::followSource()
{
    CSlider* slider = ui->slider;
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        if (!m_source)
            return;
        // Listeners are given the value before the change, so this has to be emitted ahead of
        // setValue.
        if (CSlider* panelSlider = asCSlider(m_source))
            emit panelSlider->onBeforeMakingChanges(m_source->value());
        m_source->setValue(v);
        updateLabel(m_source);
    });
    // The pop-up's own gesture is the panel slider's gesture too: its listeners take one undo
    // snapshot for a whole drag.
    connect(slider, &CSlider::onStartMakingChanges, this, [this]() {
        // With the timer stopped, a drag may last longer than the delay without the pop-up
        // vanishing under the mouse.
        m_hideTimer.stop();
        if (CSlider* panelSlider = asCSlider(m_source))
            emit panelSlider->onStartMakingChanges();
    });
    connect(slider, &CSlider::onAfterMakingChanges, this, [this]() {
        m_hideTimer.start(kHideDelayMs);
        if (CSlider* panelSlider = asCSlider(m_source))
            emit panelSlider->onAfterMakingChanges();
    });
    // Starting a running timer begins the 2000 ms anew, so each of these signals postpones the
    // deletion.
    for (auto signal : {&CSlider::onEnter, &CSlider::onDoingChanges})
        connect(slider, signal, this, [this]() { m_hideTimer.start(kHideDelayMs); });
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QObject::deleteLater);
}

void CSliderPopupDIalog::placeAlongCanvasBottom()
{
    // The canvas's own bottom-left corner: its position inside the window is not added twice.
    QWidget* canvas = parentWidget();
    if (!canvas)
        return;
    // With the canvas's bottom edge at screen height 650, the pop-up's top goes to 600.
    const QPoint bottomLeft = canvas->mapToGlobal(QPoint(0, canvas->height()));
    resize(canvas->width(), 50);
    move(bottomLeft.x(), bottomLeft.y() - 50);
}

void CSliderPopupDIalog::updateLabel(QWidget* source)
{
    const CSlider* panelSlider = qobject_cast<CSlider*>(source);
    const QString tip = source ? source->toolTip() : QString();
    ui->label->setText(QStringLiteral("<b>") + tip + QStringLiteral("</b> : ") +
                       (panelSlider ? panelSlider->toolTipText() : QString()));
}

CSlider* CSliderPopupDIalog::slider() const
{
    return ui->slider;
}

QLabel* CSliderPopupDIalog::label() const
{
    return ui->label;
}

void CSliderPopupDIalog::keyPressEvent(QKeyEvent* event)
{
    // The dialog takes the key first, so Escape still rejects it. The canvas then gets the same
    // event, whether or not the dialog accepted it.
    QDialog::keyPressEvent(event);
    if (auto* canvas = qobject_cast<CRenderArea*>(parentWidget()))
        canvas->handleKeyPress(event);
}

void CSliderPopupDIalog::keyReleaseEvent(QKeyEvent* event)
{
    QDialog::keyReleaseEvent(event);
    if (auto* canvas = qobject_cast<CRenderArea*>(parentWidget()))
        canvas->handleKeyRelease(event);
}
