/*
 * Scans an image pixel by pixel on a worker thread and hands the chosen colours over in one
 * finished signal. run picks one of three collectors; the two counting ones build a list of
 * colours with their counts and pass it to selectMostPresent, which sorts, filters and emits.
 * Counting takes progress up to 49 and selection carries on from 50. The settings are plain
 * fields, so they are set before start; cancelRequested is atomic and may change during a run.
 */
#include "colour/CImageProcessorThread.h"

#include "base/CSignalStack.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace {

// Kept colours of the merging count, bucketed by RGB so that a pixel is compared only with the
// colours of its own and the neighbouring buckets.
class SimilarColorIndex
{
public:
    // A cell is one wider than the threshold, so two colours within the threshold are at most one
    // bucket apart in each channel. With 30 the cell is 31: channel values 100 and 130 fall in
    // buckets 3 and 4.
    explicit SimilarColorIndex(int threshold)
        : threshold(threshold), cell(std::max(1, threshold + 1))
    {}

    // The index of the earliest kept colour within the threshold, or -1.
    int findMatch(QRgb rgb, const std::vector<QRgb>& kept, const std::atomic<bool>& cancel) const
    {
        const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
        const int br = r / cell, bg = g / cell, bb = b / cell;
        int best = -1;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dg = -1; dg <= 1; ++dg)
                for (int db = -1; db <= 1; ++db) {
                    const auto found = buckets.find(key(br + dr, bg + dg, bb + db));
                    if (found == buckets.end())
                        continue;
                    for (int index : found->second) {
                        // -2 means cancelled, as against -1 for no match; the caller must test for
                        // it before it takes a negative result for a new colour.
                        if (cancel.load())
                            return -2;
                        // Indexes in a bucket ascend, so from here on none can be earlier than the
                        // best so far.
                        if (best >= 0 && index >= best)
                            break;
                        const QRgb k = kept[size_t(index)];
                        const int d0 = qRed(k) - r, d1 = qGreen(k) - g, d2 = qBlue(k) - b;
                        if (d0 * d0 + d1 * d1 + d2 * d2 <= threshold * threshold) {
                            best = index;
                            break;
                        }
                    }
                }
        return best;
    }

    void add(QRgb rgb, int index)
    {
        buckets[key(qRed(rgb) / cell, qGreen(rgb) / cell, qBlue(rgb) / cell)].push_back(index);
    }

private:
    // The + 1 keeps neighbour bucket -1 from going negative. The largest coordinate, 256 + 1 with
    // a cell of 1, stays below 512, so keys do not collide.
    static int key(int r, int g, int b) { return ((r + 1) * 512 + (g + 1)) * 512 + (b + 1); }

    int threshold;
    int cell;
    std::unordered_map<int, std::vector<int>> buckets; // indexes in keeping order
};

} // namespace

// Does not set cancelRequested itself: deleting a thread still at work blocks until its scan ends.
CImageProcessorThread::~CImageProcessorThread()
{
    wait();
    m_handover.acceptAfterWait();
}

void CImageProcessorThread::reportProgress(int value)
{
    // One queued signal per change, not per pixel.
    if (value == m_lastProgress)
        return;
    m_lastProgress = value;
    emit progress(value);
}

void CImageProcessorThread::run()
{
    const CSignalStack signalStack;
    // -1 lets the first 0 of a run through reportProgress.
    m_lastProgress = -1;
    if (rawColors)
        collectDistinctColors();
    else if (ignoreSimilarColors)
        collectColorsMergingSimilar();
    else
        collectColorHistogram();
    m_handover.finished();
}

void CImageProcessorThread::collectDistinctColors()
{
    QSet<QRgb> seen;
    QVector<QColor> found;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h && found.size() < colorCount; ++y) {
        for (int x = 0; x < w; ++x) {
            if (cancelRequested.load()) {
                // A cancelled raw run still emits, with an empty list, whereas the counting runs
                // end without emitting.
                emit finished({});
                return;
            }
            const QRgb pixel = image.pixel(x, y);
            if (!seen.contains(pixel)) {
                seen.insert(pixel);
                found.append(QColor::fromRgba(pixel));
            }
            reportProgress((y * 100) / h);
            // Leaves only the row; the size test of the outer loop then ends the scan.
            if (found.size() >= colorCount)
                break;
        }
    }
    emit finished(found);
}

void CImageProcessorThread::collectColorHistogram()
{
    QHash<QRgb, qint64> counts;
    // First-seen order, since QHash iterates in no fixed order; the stable sort later keeps it
    // among equal counts.
    std::vector<QRgb> order;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = image.pixel(x, y);
            auto it = counts.find(pixel);
            if (it == counts.end()) {
                counts.insert(pixel, 1);
                order.push_back(pixel);
            } else {
                ++*it;
            }
            if (cancelRequested.load())
                return;
            reportProgress(((y * 100) / h) / 2);
        }
    }
    std::vector<Counted> counted;
    counted.reserve(order.size());
    for (QRgb rgb : order)
        counted.push_back({QColor::fromRgba(rgb), counts.value(rgb)});
    selectMostPresent(std::move(counted));
}

// A pixel joins the earliest kept colour in range, not the nearest. With threshold 30 and kept
// reds of 0 and 40, a red of 25 joins 0 although 40 is closer. kept and counts share their
// indexes.
void CImageProcessorThread::collectColorsMergingSimilar()
{
    SimilarColorIndex index(similarityThreshold);
    std::vector<QRgb> kept;
    std::vector<qint64> counts;
    QHash<QRgb, int> matchOf; // each RGB value is matched once
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (cancelRequested.load())
                return;
            const QRgb pixel = image.pixel(x, y);
            const QRgb rgb = pixel | 0xff000000u; // alpha is not compared
            auto remembered = matchOf.constFind(rgb);
            int match;
            if (remembered != matchOf.constEnd()) {
                match = *remembered;
            } else {
                match = index.findMatch(rgb, kept, cancelRequested);
                if (match == -2)
                    return;
                if (match < 0) {
                    match = int(kept.size());
                    // Kept with the alpha of its first pixel, while the index and matchOf work on
                    // the opaque value.
                    kept.push_back(pixel);
                    counts.push_back(0);
                    index.add(rgb, match);
                }
                matchOf.insert(rgb, match);
            }
            ++counts[size_t(match)];
            reportProgress(((y * 100) / h) / 2);
        }
    }
    std::vector<Counted> counted;
    for (size_t i = 0; i < kept.size(); ++i)
        counted.push_back({QColor::fromRgba(kept[i]), counts[i]});
    selectMostPresent(std::move(counted));
}

void CImageProcessorThread::selectMostPresent(std::vector<Counted> counted)
{
    std::stable_sort(counted.begin(), counted.end(),
                     [](const Counted& a, const Counted& b) { return a.count > b.count; });
    const qint64 pixels = qint64(image.width()) * qint64(image.height());
    // Cut to a whole number: 7500 pixels at 0.0002 give 1.5, so a count of 1 passes.
    const qint64 threshold = qint64(double(pixels) * presenceThreshold);
    QVector<QColor> result;
    const size_t n = counted.size();
    size_t k = 0;
    for (const Counted& each : counted) {
        if (each.count >= threshold)
            result.append(each.color);
        if (cancelRequested.load())
            return;
        if (result.size() >= colorCount)
            break;
        ++k;
        // With 4 colours the first step gives 62; a palette that fills up breaks out before 100 is
        // reported.
        reportProgress(int(float(k) / float(n) * 50.0f + 50.0f));
    }
    emit finished(result);
}
