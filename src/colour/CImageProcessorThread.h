// Takes the colours for a palette out of an image on a thread of its own: the distinct colours
// in scan order, or the most present ones, optionally merging similar colours while counting.
#pragma once

#include "base/CThreadHandover.h"

#include <QColor>
#include <QImage>
#include <QThread>
#include <QVector>
#include <atomic>

class CImageProcessorThread : public QThread
{
    Q_OBJECT
public:
    CImageProcessorThread() = default;
    // Waits for the run to end.
    ~CImageProcessorThread() override;

    int colorCount = 0;
    QImage image;
    bool rawColors = false;
    double presenceThreshold = 0.0002; // share of all pixels
    bool ignoreSimilarColors = false;
    int similarityThreshold = 30; // largest RGB distance that merges into an earlier colour
    std::atomic<bool> cancelRequested{false};

signals:
    void progress(int value);
    // Hides QThread::finished on purpose: the receivers want the colours.
    void finished(QVector<QColor> colors);

protected:
    void run() override;

private:
    struct Counted
    {
        QColor color;
        qint64 count;
    };
    void collectDistinctColors();
    void collectColorHistogram();
    void collectColorsMergingSimilar();
    void selectMostPresent(std::vector<Counted> counted);
    void reportProgress(int value);

    int m_lastProgress = -1;
    CThreadHandover m_handover;
};
