/*
 * Plays a slide's frames in a loop and lets the user drag new elements onto it. Painting has two
 * cached stages: composeFrame() builds the current frame at picture size in m_composition, and
 * paintEvent() stretches it to the widget in m_scaled, then paints the elements on top afresh.
 * Changes of slide, picture or frame only set state and call invalidateComposition(); the drawing
 * waits for the next paintEvent(). A mouse release turns the drag into percentages, and
 * addElement() gives the new element to the slide.
 */
#include "CSliderViewerWidget.h"

#include "CArrowSliderElement.h"
#include "CMouseButtonSliderElement.h"
#include "CRectangleSliderElement.h"
#include "CShortCutSliderElement.h"
#include "CSliderElement.h"
#include "CSliderItem.h"
#include "CTextSliderElement.h"

#include <QDebug>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The two timers are independent: frames advance almost 7 times a second, while the overlay is
// repainted about 30 times.
constexpr int kFrameIntervalMs = 150;
constexpr int kRepaintIntervalMs = 33;

constexpr QPainter::RenderHints kViewerHints =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

bool isValidFrameRect(const QHash<int, QRect>& rects, int index)
{
    const auto rect = rects.constFind(index);
    return rect != rects.cend() && rect->right() >= rect->left() && rect->bottom() >= rect->top();
}

// Asks for an element's text; empty when the dialog was cancelled.
QString askText(QWidget* parent, const QString& title, const QString& label, bool* accepted)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), accepted);
}

} // namespace

CSliderViewerWidget::CSliderViewerWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    connect(&m_animationTimer, &QTimer::timeout, this, &CSliderViewerWidget::onTimeOut);
    // The steady repaint is what moves the slide-in of arrow labels.
    connect(&m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_repaintTimer.start(kRepaintIntervalMs);
}

CSliderViewerWidget::~CSliderViewerWidget() = default;

// Needed after any change to the picture itself; update() alone repaints the elements over the
// cached picture.
void CSliderViewerWidget::invalidateComposition()
{
    m_compositionStale = true;
    update();
}

// The slide is borrowed, and null is allowed. The base image stays as it was, so a caller showing
// another slide also calls setImage().
void CSliderViewerWidget::setItem(CSliderItem* slide)
{
    m_slide = slide;
    if (slide)
        slide->setViewer(this);
    m_frameIndex = 0;
    stopAnimation();
    invalidateComposition();
}

void CSliderViewerWidget::animate(bool on)
{
    if (!on) {
        stopAnimation();
        return;
    }
    m_frameIndex = 0;
    m_animationTimer.start(kFrameIntervalMs);
    invalidateComposition();
}

void CSliderViewerWidget::stopAnimation()
{
    m_animationTimer.stop();
    m_frameIndex = 0;
    invalidateComposition();
}

void CSliderViewerWidget::setImage(const QImage& image)
{
    m_baseImage = image;
    invalidateComposition();
}

// The index isn't checked here: composeFrame() shows the base image for one outside the slide's
// frames.
void CSliderViewerWidget::setFrameIndex(int index)
{
    m_frameIndex = index;
    invalidateComposition();
}

void CSliderViewerWidget::setEditMode(int type)
{
    m_editMode = type;
    update();
}

void CSliderViewerWidget::onTimeOut()
{
    if (!m_slide || m_slide->frames().size() < 2)
        return;
    // Three frames run 0, 1, 2, 0. Coming back to frame 0 also wipes the patches drawn during the
    // round.
    const int next = m_frameIndex + 1;
    m_frameIndex = next < m_slide->frames().size() ? next : 0;
    invalidateComposition();
}

// Needs a slide, which drawAnimationFrame() guarantees. Only the last index, 4 of 5 frames, ends
// the encoding and rewinds to frame 0.
void CSliderViewerWidget::finishEncodingAt(int index)
{
    qDebug("Frame %d ja estava encodado", index);
    if (index != m_slide->frames().size() - 1)
        return;
    const QByteArray rule(108, '-');
    qDebug("%s", rule.constData());
    m_encoding = false;
    stopAnimation();
    qDebug("Fim do Encoding");
    qDebug("%s", rule.constData());
}

// Draws over what m_composition already holds. On an 800 x 600 composition, an 800 x 600 frame
// replaces everything, while a 200 x 100 frame is a patch scaled into its rectangle, with the
// earlier frames still visible around it. A smaller frame without a rectangle shows frame 0
// instead.
void CSliderViewerWidget::drawAnimationFrame(QPainter& painter, int index)
{
    const QVector<QImage>& frames = m_slide->frames();
    const QImage& frame = frames.at(index);
    if (frame.size() == m_composition.size()) {
        if (!m_encoding)
            painter.drawImage(0, 0, frame);
        return;
    }
    if (!isValidFrameRect(m_slide->frameRects(), index)) {
        painter.drawImage(0, 0, frames.first());
        return;
    }
    painter.drawImage(m_slide->frameRects().value(index), frame, frame.rect());
    if (m_encoding)
        finishEncodingAt(index);
}

void CSliderViewerWidget::composeFrame()
{
    // The image is replaced only when the picture's size changes, because patches build on the
    // pixels of the previous frame.
    if (m_composition.isNull() || m_composition.size() != m_baseImage.size())
        m_composition = m_baseImage.isNull()
                            ? QImage()
                            : QImage(m_baseImage.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_composition.isNull())
        return;

    QPainter painter(&m_composition);
    painter.setRenderHints(kViewerHints);
    // Without a slide, or with an index outside its frames, the base image is shown. Patching is
    // for a running animation past frame 0; otherwise the frame is drawn as it is at the top left.
    const int index = m_frameIndex;
    const bool hasFrame = m_slide && index >= 0 && index < m_slide->frames().size();
    if (!m_slide || index < 0 || !hasFrame)
        painter.drawImage(0, 0, m_baseImage);
    else if (!m_animationTimer.isActive() || index == 0)
        painter.drawImage(0, 0, m_slide->frames().at(index));
    else
        drawAnimationFrame(painter, index);
}

void CSliderViewerWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!isVisible())
        return;
    if (m_compositionStale) {
        composeFrame();
        m_compositionStale = false;
        // Dropping the scaled copy forces a new one below; repaints with nothing stale reuse it
        // and skip the costly smooth scaling.
        m_scaled = QPixmap();
    }

    QPainter painter(this);
    painter.setRenderHints(kViewerHints);
    if (m_composition.isNull()) {
        // The widget paints opaquely: without a picture it must still cover its area.
        painter.fillRect(rect(), Qt::black);
    } else {
        // A null pixmap measures 0 x 0, so this one test catches both a new composition and a
        // resized widget. Stretching without keeping the ratio makes a percentage of the widget
        // the same percentage of the picture, which mouseReleaseEvent() relies on.
        if (m_scaled.size() != size())
            m_scaled = QPixmap::fromImage(
                m_composition.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(0, 0, m_scaled);
    }
    if (!m_slide)
        return;
    // List order is stacking order: later elements cover earlier ones.
    for (const auto& element : m_slide->elements())
        element->paint(&painter);
}

void CSliderViewerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_pressPosition = event->localPos().toPoint();
}

void CSliderViewerWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void CSliderViewerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint release = event->localPos().toPoint();
    if (!m_slide || m_editMode <= 0)
        return;
    const float width = float(this->width());
    const float height = float(this->height());
    // In an 800 x 600 widget the pixel (200, 150) becomes (25, 25). A drag released outside the
    // widget gives values below 0 or above 100.
    auto percent = [&](const QPoint& at) {
        return QPointF(double(float(at.x()) / width * 100.0f),
                       double(float(at.y()) / height * 100.0f));
    };
    CSliderElement* added = addElement(percent(m_pressPosition), percent(release));
    if (!added)
        return;
    update();
    // Receivers get a borrowed pointer, as the slide already owns the element.
    emit onElementedAdded(added);
}

// Builds the element for the current edit mode and returns it, or null when nothing was added.
// Rectangles are added without a question; the other kinds ask for a text first.
CSliderElement* CSliderViewerWidget::addElement(const QPointF& from, const QPointF& to)
{
    std::unique_ptr<CSliderElement> element;
    bool accepted = false;
    switch (SliderElementType(m_editMode)) {
    case SliderElementType::Arrow: {
        // An arrow is added whatever the answer, with an empty text after a cancelled dialog; the
        // other kinds that ask need a text.
        const QString text = askText(this, tr("Arrow"), tr("Text:"), &accepted);
        element = std::make_unique<CArrowSliderElement>(m_slide, from, to, text);
        break;
    }
    case SliderElementType::ShortCut: {
        const QString text = askText(this, tr("ShortCut"), tr("ShortCut Text:"), &accepted);
        if (accepted && !text.isEmpty())
            element = std::make_unique<CShortCutSliderElement>(m_slide, from, text);
        break;
    }
    case SliderElementType::Rectangle:
        element = std::make_unique<CRectangleSliderElement>(m_slide, from, to);
        break;
    case SliderElementType::Text: {
        const QString text = askText(this, tr("Text"), tr("Text:"), &accepted);
        if (accepted && !text.isEmpty())
            element = std::make_unique<CTextSliderElement>(from, to, text);
        break;
    }
    case SliderElementType::MouseButton: {
        const QString text = askText(this, tr("Text"), tr("MouseButton:"), &accepted);
        if (accepted && !text.isEmpty())
            element = std::make_unique<CMouseButtonSliderElement>(from, text);
        break;
    }
    case SliderElementType::None:
        break;
    }
    // The dialog runs its own event loop, in which the slide can be taken away, so m_slide is
    // tested again before use.
    if (!element || !m_slide)
        return nullptr;
    return m_slide->appendElement(std::move(element));
}
