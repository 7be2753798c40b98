#include "CSliderAlbum.h"

#include "base/CAtomicFile.h"
#include "base/PictureReader.h"
#include "base/WholeFileReader.h"

#include "CArrowSliderElement.h"
#include "CMouseButtonSliderElement.h"
#include "CRectangleSliderElement.h"
#include "CShortCutSliderElement.h"
#include "CSliderItem.h"
#include "CSliderViewerWidget.h"
#include "CTextSliderElement.h"
#include "SlideHexJpeg.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Made on loader threads, destroyed on the GUI thread.
std::atomic<int> g_liveAlbums{0};

// Counts and coordinates that are missing or of another JSON type read as 0.
int readInt(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range first: converting a number beyond qint64 to one is undefined.
    if (number < INT_MIN || number > INT_MAX || number != double(qint64(number)))
        return 0;
    return int(number);
}

QString frameKey(int frame, const char* suffix)
{
    return QStringLiteral("frame_%1%2").arg(frame).arg(QLatin1String(suffix));
}

QString sideFileName(int slide, int frame)
{
    return QStringLiteral("slider%1frame%2.jpg").arg(slide).arg(frame);
}

std::unique_ptr<CSliderElement> makeElement(int type, CSliderItem* slide)
{
    const QPointF origin;
    switch (SliderElementType(type)) {
    case SliderElementType::Arrow:
        return std::make_unique<CArrowSliderElement>(slide, origin, origin, QString());
    case SliderElementType::ShortCut:
        return std::make_unique<CShortCutSliderElement>(slide, origin, QStringLiteral("text"));
    case SliderElementType::Rectangle:
        return std::make_unique<CRectangleSliderElement>(slide, origin, origin);
    case SliderElementType::Text:
        return std::make_unique<CTextSliderElement>(origin, origin, QString());
    case SliderElementType::MouseButton:
        return std::make_unique<CMouseButtonSliderElement>(origin, QString());
    case SliderElementType::None:
        break;
    }
    return nullptr;
}

QJsonObject slideToJson(const CSliderItem& slide, int index)
{
    QJsonObject object;
    const int frameCount = slide.frames().size();
    object.insert(QStringLiteral("imageCount"), frameCount);
    for (int j = 0; j < frameCount; ++j) {
        object.insert(frameKey(j, ""), sideFileName(index, j));
        object.insert(frameKey(j, "_img"), imageToHexJpeg(slide.frames().at(j)));
        const auto rect = slide.frameRects().constFind(j);
        if (rect == slide.frameRects().cend())
            continue;
        object.insert(frameKey(j, "_x"), rect->x());
        object.insert(frameKey(j, "_y"), rect->y());
        object.insert(frameKey(j, "_w"), rect->width());
        object.insert(frameKey(j, "_h"), rect->height());
    }
    const int elementCount = int(slide.elements().size());
    object.insert(QStringLiteral("elementCount"), elementCount);
    for (int k = 0; k < elementCount; ++k)
        object.insert(QStringLiteral("element_%1").arg(k), slide.elements().at(k)->toJson());
    return object;
}

} // namespace

CSliderAlbum::CSliderAlbum()
{
    ++g_liveAlbums;
}

CSliderAlbum::~CSliderAlbum()
{
    --g_liveAlbums;
}

int CSliderAlbum::liveCount()
{
    return g_liveAlbums;
}

CSliderItem* CSliderAlbum::slide(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_slides.at(size_t(index)).get();
}

CSliderItem* CSliderAlbum::appendSlide(std::unique_ptr<CSliderItem> slide)
{
    m_slides.push_back(std::move(slide));
    return m_slides.back().get();
}

namespace {
constexpr int kMaxSlides = 4096;
constexpr int kMaxFrames = 4096;
constexpr int kMaxElements = 4096;
// An album's frames are pictures as text: a few megabytes for a long lesson.
constexpr qint64 kLargestAlbumBytes = 256 * kMebibyte;
} // namespace

void CSliderAlbum::load(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const WholeFileRead read = readWholeFile(path, kLargestAlbumBytes);
    if (read.status == WholeFileStatus::TooLarge)
        qWarning("CSliderAlbum::load() %s", qUtf8Printable(read.failure));
    const QByteArray& text = read.bytes;
    // Albums are UTF-8 whatever the system's encoding; a damaged text gives an empty object.
    const QJsonObject top = QJsonDocument::fromJson(text).object();

    // Slides and frames may be missing from the text (an empty slide, a frame from its side
    // file), so only a fixed ceiling keeps a damaged count from running on.
    const int slideCount = std::min(readInt(top, QStringLiteral("sliderCount")), kMaxSlides);
    for (int i = 0; i < slideCount; ++i)
        readSlide(top.value(QStringLiteral("slider_%1").arg(i)).toObject(), i, folder);

    if (m_viewer) {
        m_currentIndex = -1;
        next();
    }
}

namespace {

// A frame's picture from its side file; a picture larger than the program reads is left out,
// said in the log, before its pixels are decoded.
QImage sideFrame(const QString& path)
{
    const PictureRead read = readPicture(path);
    if (read.status == PictureStatus::TooLarge)
        qWarning("CSliderAlbum::load() %s",
                 qUtf8Printable(tooLargePictureMessage(path, read.size, kLargestPictureSide)));
    return read.image;
}

} // namespace

void CSliderAlbum::readSlide(const QJsonObject& object, int index, const QString& folder)
{
    auto slide = std::make_unique<CSliderItem>();
    const int frameCount = std::min(readInt(object, QStringLiteral("imageCount")), kMaxFrames);
    for (int j = 0; j < frameCount; ++j) {
        const QString hex = object.value(frameKey(j, "_img")).toString();
        if (!hex.isEmpty())
            slide->appendFrame(imageFromHexJpeg(hex));
        else
            slide->appendFrame(sideFrame(folder + QLatin1Char('/') + sideFileName(index, j)));
        slide->setFrameRect(
            j, QRect(readInt(object, frameKey(j, "_x")), readInt(object, frameKey(j, "_y")),
                     readInt(object, frameKey(j, "_w")), readInt(object, frameKey(j, "_h"))));
    }
    // Entries may be missing between elements (they are skipped, as unknown kinds are), so
    // only a ceiling of its own keeps a damaged count from running on.
    const int elementCount =
        std::min(readInt(object, QStringLiteral("elementCount")), kMaxElements);
    for (int k = 0; k < elementCount; ++k) {
        const QJsonObject payload = object.value(QStringLiteral("element_%1").arg(k)).toObject();
        std::unique_ptr<CSliderElement> element =
            makeElement(readInt(payload, QStringLiteral("type")), slide.get());
        if (!element)
            continue;
        element->fromJson(payload);
        slide->appendElement(std::move(element));
    }
    m_slides.push_back(std::move(slide));
}

bool CSliderAlbum::save(const QString& path) const
{
    qDebug("folder [%s]", qUtf8Printable(QFileInfo(path).absolutePath()));
    QJsonObject top;
    top.insert(QStringLiteral("sliderCount"), count());
    for (int i = 0; i < count(); ++i)
        top.insert(QStringLiteral("slider_%1").arg(i), slideToJson(*m_slides.at(size_t(i)), i));

    return CAtomicFile::write(path, QJsonDocument(top).toJson(QJsonDocument::Indented));
}

void CSliderAlbum::setViewer(CSliderViewerWidget* viewer)
{
    m_viewer = viewer;
    if (m_viewer)
        m_viewer->update();
}

void CSliderAlbum::show(CSliderItem* slide) const
{
    if (!m_viewer)
        return;
    m_viewer->setItem(slide);
    m_viewer->animate(true);
    m_viewer->setImage(slide->frames().isEmpty() ? QImage() : slide->frames().first());
    m_viewer->animate(true);
}

void CSliderAlbum::next()
{
    int candidate = m_currentIndex + 1;
    if (candidate >= count())
        candidate = m_currentIndex;
    if (candidate < 0)
        return;
    m_currentIndex = candidate;
    show(m_slides.at(size_t(candidate)).get());
}

void CSliderAlbum::prior()
{
    if (m_currentIndex < 0)
        return;
    if (m_currentIndex > 0)
        --m_currentIndex;
    show(m_slides.at(size_t(m_currentIndex)).get());
}
