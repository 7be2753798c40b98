// A slide album: an ordered list of slides shown one at a time in a viewer, read from and
// written to ".slide" files (JSON, frames as hexadecimal JPEG text or JPEG files beside it).
#pragma once

#include "base/CThreadHandover.h"

#include <QString>
#include <memory>
#include <vector>

class CSliderItem;
class CSliderViewerWidget;
class QJsonObject;

class CSliderAlbum
{
public:
    CSliderAlbum();
    ~CSliderAlbum();
    CSliderAlbum(const CSliderAlbum&) = delete;
    CSliderAlbum& operator=(const CSliderAlbum&) = delete;

    // Appends the slides of the file; an unreadable or damaged file adds none.
    void load(const QString& path);
    // Writes every slide with its frames embedded. False when the file could not be written.
    [[nodiscard]] bool save(const QString& path) const;

    // The viewer is not owned; it must outlive the album or be detached first.
    void setViewer(CSliderViewerWidget* viewer);
    void next();
    void prior();

    [[nodiscard]] int count() const { return int(m_slides.size()); }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] CSliderItem* slide(int index) const;
    // Takes ownership; for albums made by the program itself.
    CSliderItem* appendSlide(std::unique_ptr<CSliderItem> slide);

    // An album filled on a loader thread travels to its receiver by a queued signal, whose
    // ordering the thread checker cannot see: the loader publishes it last, and the receiver
    // accepts it before its first use.
    void publish() { m_handover.finished(); }
    void accept() const { m_handover.acceptAfterWait(); }

    // Albums alive in the process: one handed to a receiver that has gone must still be freed.
    [[nodiscard]] static int liveCount();

private:
    void readSlide(const QJsonObject& object, int index, const QString& folder);
    void show(CSliderItem* slide) const;

    std::vector<std::unique_ptr<CSliderItem>> m_slides;
    int m_currentIndex = -1;
    CSliderViewerWidget* m_viewer = nullptr;
    CThreadHandover m_handover;
};
