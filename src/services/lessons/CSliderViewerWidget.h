// Shows one slide of an album: its frames played as a looping animation (one step every
// 150 ms), composed into a persistent picture stretched over the widget, with the slide's
// elements painted on top. Given an element type, a mouse press and release add an element.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class CSliderElement;
class CSliderItem;

class CSliderViewerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CSliderViewerWidget(QWidget* parent = nullptr);
    ~CSliderViewerWidget() override;

    // The slide is not owned; null shows the base image alone.
    void setItem(CSliderItem* slide);
    [[nodiscard]] CSliderItem* item() const { return m_slide; }

    void animate(bool on);
    void stopAnimation();
    [[nodiscard]] bool isAnimating() const { return m_animationTimer.isActive(); }

    void setImage(const QImage& image);
    [[nodiscard]] QImage image() const { return m_baseImage; }
    void setFrameIndex(int index);
    [[nodiscard]] int frameIndex() const { return m_frameIndex; }

    // The element type ("type" id) that a mouse release adds; 0 adds nothing.
    void setEditMode(int type);
    [[nodiscard]] int editMode() const { return m_editMode; }

    void setEncoding(bool encoding) { m_encoding = encoding; }
    [[nodiscard]] bool isEncoding() const { return m_encoding; }

    // The persistent picture that the widget shows stretched; null while there is no image.
    [[nodiscard]] QImage composition() const { return m_composition; }

signals:
    void onElementedAdded(CSliderElement* element);

public slots:
    void onTimeOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void composeFrame();
    // The composition is redrawn only when what it shows has changed, not on every repaint.
    void invalidateComposition();
    void drawAnimationFrame(QPainter& painter, int index);
    void finishEncodingAt(int index);
    CSliderElement* addElement(const QPointF& from, const QPointF& to);

    bool m_encoding = false;
    int m_editMode = 0;
    int m_frameIndex = 0;
    CSliderItem* m_slide = nullptr;
    QImage m_composition;
    QImage m_baseImage;
    QPoint m_pressPosition;
    QTimer m_animationTimer;
    QTimer m_repaintTimer;

    bool m_compositionStale = true;
    QPixmap m_scaled; // the composition at the widget's size, remade when either changes
};
