// Slide albums: the ".slide" file as written and read back, damaged files, stepping through the
// slides in a viewer, and loading on the worker thread.
#include "WaitFor.h"

#include "services/lessons/CArrowSliderElement.h"
#include "services/lessons/CRectangleSliderElement.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderAlbumLoaderThread.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CSliderViewerWidget.h"
#include "services/lessons/CTextSliderElement.h"
#include "services/lessons/SlideHexJpeg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. Text that does not
// parse gives an empty object, so the caller's checks on its keys fail.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

TEST(SlideAlbum, SavedAlbumReadsBackWithFramesRectanglesAndElementsEmbedded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.slide");
    CSliderAlbum album;
    // The album owns the slide; the pointer stays usable for as long as the album lives.
    auto* first = album.appendSlide(std::make_unique<CSliderItem>());
    first->appendFrame(solid(64, 48, Qt::red));
    first->appendFrame(solid(16, 8, Qt::blue));
    // Only frame 1 gets a rectangle, so the file must have the keys for that frame and none for
    // frame 0.
    first->setFrameRect(1, QRect(10, 20, 16, 8));
    first->appendElement(std::make_unique<CArrowSliderElement>(first, QPointF(30.7, 10),
                                                               QPointF(50, 60), "Drag here"));
    // The non-ASCII letter checks that text survives the trip through the file.
    first->appendElement(std::make_unique<CTextSliderElement>(QPointF(5, 6), QPointF(7, 8), "é"));
    album.appendSlide(std::make_unique<CSliderItem>());
    ASSERT_TRUE(album.save(path));

    // Looks at the raw file first. Reading it back with the same class would not notice a key that
    // is written and read under the same wrong name.
    const QJsonObject json = readJson(path);
    const QJsonObject slide0 = json["slider_0"].toObject();
    EXPECT_EQ(json["sliderCount"].toInt(), 2);
    EXPECT_FALSE(slide0["frame_1_img"].toString().isEmpty());
    EXPECT_EQ(slide0["frame_1"].toString(), "slider0frame1.jpg");
    EXPECT_FALSE(slide0.contains("frame_0_x")) << "frame 0 has no rectangle";
    // The text element was built with two points, but its second one is not written.
    EXPECT_FALSE(slide0["element_1"].toObject().contains("p2x"));

    CSliderAlbum read;
    read.load(path);
    ASSERT_EQ(read.count(), 2);
    CSliderItem* back = read.slide(0);
    ASSERT_EQ(back->frames().size(), 2);
    EXPECT_EQ(back->frames().at(0).size(), QSize(64, 48));
    // Frames are stored as JPEG, which is lossy, so red may come back as anything from 247 to 255.
    EXPECT_NEAR(qRed(back->frames().at(0).pixel(30, 30)), 255, 8);
    EXPECT_EQ(back->frameRects().value(1), QRect(10, 20, 16, 8));
    EXPECT_FALSE(back->frameRects().contains(0));
    ASSERT_EQ(back->elements().size(), 2u);
    auto* arrow = dynamic_cast<CArrowSliderElement*>(back->elements().at(0).get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->text(), "Drag here");
    EXPECT_EQ(arrow->slideInSteps(), 30);
    // The arrow must belong to the slide that was just read, not to the one it was created for.
    EXPECT_EQ(arrow->item(), back);
    auto* text = dynamic_cast<CTextSliderElement*>(back->elements().at(1).get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8("é"));
    EXPECT_EQ(read.slide(1)->frames().size(), 0);
}

TEST(SlideAlbum, DamagedFilesGiveWhatCanBeRead)
{
    QTemporaryDir dir;
    const QString red = imageToHexJpeg(solid(8, 8, Qt::red));
    // One damaged file and what must survive of it. The slide count follows sliderCount even where
    // the slides themselves are absent: 2 with only slider_0 present gives two slides. Counts of
    // 2000000000 stop at 4096, and the one element that is there is still found.
    struct Case
    {
        const char* name;
        QByteArray text;
        int slides;
        // A frame keeps its place even without a picture: an imageCount of 1 with no image key
        // gives one frame, and the frame with bad hex is counted too.
        int framesOfFirst;
        // Elements, unlike frames, are left out when they cannot be made: types 1, 9 and 1 give
        // two. A gap in the numbering does not end the search, so element_2 alone is still found.
        int elementsOfFirst;
    } cases[] = {
        {"not json", "{ this is not", 0, 0, 0},
        {"missing second slide", R"({"sliderCount": 2, "slider_0": {"imageCount": 1}})", 2, 1, 0},
        {"count as text", R"({"sliderCount": "3"})", 0, 0, 0},
        {"count beyond any whole number", R"({"sliderCount": 4e120, "slider_0": {}})", 0, 0, 0},
        {"counts beyond any album stop at the ceiling",
         R"({"sliderCount":2000000000,"slider_0":{"imageCount":2000000000,
            "elementCount":2000000000,"element_0":{"type":1}}})",
         4096, 4096, 1},
        {"unknown type between arrows",
         R"({"sliderCount":1,"slider_0":{"elementCount":3,"element_0":{"type":1},
            "element_1":{"type":9},"element_2":{"type":1,"p1x":"5"}}})",
         1, 0, 2},
        {"element after a gap in the numbering",
         R"({"sliderCount":1,"slider_0":{"elementCount":3,"element_2":{"type":4,"p1x":30,
            "p1y":30,"text":"element 2 of slide 1"}}})",
         1, 0, 1},
        {"first and last of six", R"({"sliderCount":1,"slider_0":{"elementCount":6,
            "element_0":{"type":1},"element_5":{"type":4,"text":"last"}}})",
         1, 0, 2},
        {"base payload is skipped",
         R"({"sliderCount":1,"slider_0":{"elementCount":1,"element_0":{"type":"0"}}})", 1, 0, 0},
        {"bad hex and zero width",
         "{\"sliderCount\":1,\"slider_0\":{\"imageCount\":2,\"frame_0_img\":\"zz11\","
         "\"frame_1_img\":\"" +
             red.toLatin1() + "\",\"frame_1_w\":0,\"frame_1_h\":5}}",
         1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".slide");
        writeText(path, c.text);
        CSliderAlbum album;
        album.load(path);
        ASSERT_EQ(album.count(), c.slides);
        // An album without slides has no slide 0 to look at.
        if (c.slides == 0)
            continue;
        EXPECT_EQ(album.slide(0)->frames().size(), c.framesOfFirst);
        EXPECT_EQ(int(album.slide(0)->elements().size()), c.elementsOfFirst);
        // No case has a usable rectangle; the one that names a size has width 0, which must not be
        // stored.
        EXPECT_TRUE(album.slide(0)->frameRects().isEmpty());
    }
    CSliderAlbum missing;
    missing.load(dir.filePath("none.slide"));
    EXPECT_EQ(missing.count(), 0);
}

TEST(SlideAlbum, FrameWithoutEmbeddedTextComesFromTheSideFile)
{
    QTemporaryDir dir;
    // Side files are found by number next to the album: frame 0 of slide 0 is slider0frame0.jpg.
    // Its size of 20 by 10 later shows that the picture came from here.
    ASSERT_TRUE(solid(20, 10, Qt::green).save(dir.filePath("slider0frame0.jpg")));
    writeText(dir.filePath("s.slide"),
              R"({"sliderCount":2,"slider_0":{"imageCount":3,"frame_0_img":""}})");
    CSliderAlbum album;
    album.load(dir.filePath("s.slide"));
    ASSERT_EQ(album.count(), 2) << "a missing slide object is an empty slide";
    ASSERT_EQ(album.slide(0)->frames().size(), 3) << "frames without any key come from files";
    EXPECT_EQ(album.slide(0)->frames().at(0).size(), QSize(20, 10));
    EXPECT_TRUE(album.slide(0)->frames().at(1).isNull()) << "a missing side file stays null";
    EXPECT_TRUE(album.slide(1)->frames().isEmpty());
}

// A frame whose few bytes declare a picture larger than the program reads, embedded or in its
// side file, is left out before its pixels are decoded.
TEST(SlideAlbum, AFrameDeclaringAHugePictureIsLeftOut)
{
    QByteArray jpeg = QByteArray::fromHex(imageToHexJpeg(solid(8, 8, Qt::red)).toLatin1());
    // FF C0 opens the JPEG frame header. After the two marker bytes come two for the length and
    // one for the precision, so the height starts at offset 5 and the width at offset 7, two bytes
    // each.
    const int sof = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (int at : {sof + 5, sof + 7}) { // height, then width: 20000 each
        // JPEG stores the high byte first: 20000 is 0x4E20, written as 4E and then 20. The file
        // stays a few hundred bytes long but now declares 400 million pixels.
        jpeg[at] = char(20000 >> 8);
        jpeg[at + 1] = char(20000 & 0xFF);
    }
    QTemporaryDir dir;
    QFile side(dir.filePath("slider0frame1.jpg"));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write(jpeg);
    // Closed before the album loads, so the bytes are in the file and not in a write buffer.
    side.close();
    writeText(dir.filePath("s.slide"),
              "{\"sliderCount\":1,\"slider_0\":{\"imageCount\":2,\"frame_0_img\":\"" +
                  jpeg.toHex() + "\"}}");
    CSliderAlbum album;
    album.load(dir.filePath("s.slide"));
    ASSERT_EQ(album.count(), 1);
    // Both frames keep their place as null images, so the numbering of the others would not shift.
    ASSERT_EQ(album.slide(0)->frames().size(), 2);
    EXPECT_TRUE(album.slide(0)->frames().at(0).isNull()) << "embedded";
    EXPECT_TRUE(album.slide(0)->frames().at(1).isNull()) << "side file";
}

TEST(SlideAlbum, NextAndPriorStopAtTheEndsAndRestartTheSlide)
{
    // Declared before the albums that hold its address, so it is destroyed after them.
    CSliderViewerWidget viewer;
    CSliderAlbum empty;
    empty.setViewer(&viewer);
    // Without slides both steps do nothing: the index stays at -1 and the viewer gets no slide.
    empty.next();
    empty.prior();
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_EQ(viewer.item(), nullptr);

    CSliderAlbum album;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        auto* slide = album.appendSlide(std::make_unique<CSliderItem>());
        slide->appendFrame(solid(10, 10, colour));
        slide->appendFrame(solid(10, 10, Qt::white));
    }
    album.setViewer(&viewer);
    // Setting the viewer selects no slide by itself; this first step takes the index from -1 to 0.
    album.next();
    EXPECT_EQ(album.currentIndex(), 0);
    EXPECT_EQ(viewer.item(), album.slide(0));
    EXPECT_EQ(album.slide(0)->viewer(), &viewer);
    EXPECT_TRUE(viewer.isAnimating());
    album.next();
    // Called directly in place of waiting for the timer. It moves the last slide on to frame 1;
    // otherwise the check for a restart from frame 0 would pass without any restart.
    viewer.onTimeOut();
    EXPECT_EQ(viewer.frameIndex(), 1);
    album.next();
    EXPECT_EQ(album.currentIndex(), 1);
    EXPECT_EQ(viewer.frameIndex(), 0) << "the last slide shows again from frame 0";
    EXPECT_EQ(viewer.image().pixelColor(0, 0), QColor(Qt::blue));
    album.prior();
    // The second step back finds slide 0 already shown and stays there.
    album.prior();
    EXPECT_EQ(album.currentIndex(), 0);
}

TEST(SlideAlbumLoaderThread, DeliversEachAlbumOnceOnTheGuiThreadAndDeletesItself)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.slide");
    {
        CSliderAlbum album;
        album.appendSlide(std::make_unique<CSliderItem>())->appendFrame(solid(4, 4, Qt::red));
        ASSERT_TRUE(album.save(good));
    }
    std::vector<std::unique_ptr<CSliderAlbum>> arrived;
    bool onGuiThread = true;
    // A QPointer turns null when its object is deleted, which is how the test sees that a loader
    // has removed itself.
    QPointer<CSliderAlbumLoaderThread> loaders[2];
    const QString paths[2] = {good, dir.filePath("missing.slide")};
    for (int i = 0; i < 2; ++i) {
        loaders[i] = new CSliderAlbumLoaderThread(paths[i]);
        // With qApp as the context object the lambda runs on the GUI thread, although the signal
        // comes from the loader's thread.
        QObject::connect(loaders[i], &CSliderAlbumLoaderThread::onAlbumLoaded, qApp,
                         [&](CSliderAlbum* album) {
                             album->accept();
                             onGuiThread &= QThread::currentThread() == qApp->thread();
                             // The slides are checked as well as the call, since a slide created
                             // on the worker thread would still belong to that thread unless it
                             // was moved.
                             for (int s = 0; s < album->count(); ++s)
                                 onGuiThread &= album->slide(s)->thread() == qApp->thread();
                             // The vector takes ownership here; from now on it deletes the album.
                             arrived.emplace_back(album);
                         });
        // Started only after connecting, so the album cannot be announced before there is a
        // receiver.
        loaders[i]->start();
    }
    // A loader may be deleted before its queued album reaches the receiver: wait for both.
    ASSERT_TRUE(waitFor([&] { return arrived.size() >= 2 && !loaders[0] && !loaders[1]; }));
    // The wait accepts two or more, so this check is the one that catches an album delivered
    // twice.
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_TRUE(onGuiThread);
    // The loaders run side by side and may finish in either order, so the counts are added, 1 + 0,
    // and not compared one by one.
    const int counts = arrived[0]->count() + arrived[1]->count();
    EXPECT_EQ(counts, 1) << "one album has the slide, the missing file gives an empty one";
}
