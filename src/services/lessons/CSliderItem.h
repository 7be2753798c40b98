// One slide of an album: its frame images (frame 0 the whole picture, later frames whole
// pictures or smaller patches with their rectangles) and the overlay elements drawn on top.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QVector>
#include <memory>
#include <vector>

class CSliderElement;
class CSliderViewerWidget;

class CSliderItem : public QObject
{
    Q_OBJECT
public:
    CSliderItem();
    ~CSliderItem() override;

    void setViewer(CSliderViewerWidget* viewer) { m_viewer = viewer; }
    [[nodiscard]] CSliderViewerWidget* viewer() const { return m_viewer; }
    // Repaints the viewer that shows this slide, if any.
    void updateViewer() const;

    // Elements in painting order; the slide owns them.
    [[nodiscard]] const std::vector<std::unique_ptr<CSliderElement>>& elements() const
    {
        return m_elements;
    }
    CSliderElement* appendElement(std::unique_ptr<CSliderElement> element);

    [[nodiscard]] const QVector<QImage>& frames() const { return m_frames; }
    void appendFrame(const QImage& frame) { m_frames.append(frame); }

    // Where a patch frame goes, in pixels of frame 0; only rectangles at least 1 x 1 are kept.
    [[nodiscard]] const QHash<int, QRect>& frameRects() const { return m_frameRects; }
    void setFrameRect(int frame, const QRect& rect);

private:
    std::vector<std::unique_ptr<CSliderElement>> m_elements;
    QVector<QImage> m_frames;
    QHash<int, QRect> m_frameRects;
    CSliderViewerWidget* m_viewer = nullptr;
};
