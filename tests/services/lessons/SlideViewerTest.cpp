// The slide viewer: the frame animation, patches drawn into their rectangles, a black picture
// without an image, and elements added with the mouse.
#include "services/lessons/CRectangleSliderElement.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CSliderViewerWidget.h"

#include <QInputDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Shows a slide as the album does.
void show(CSliderViewerWidget& viewer, CSliderItem& slide)
{
    viewer.setItem(&slide);
    viewer.animate(true);
    // A slide without frames hands over a null image, the case the test of the black picture
    // depends on.
    viewer.setImage(slide.frames().isEmpty() ? QImage() : slide.frames().first());
    viewer.animate(true);
}

QImage paintedPicture(CSliderViewerWidget& viewer)
{
    // grab() runs the widget's own painting, so it also serves to make the viewer draw a frame
    // before the next one is chosen.
    return viewer.grab().toImage();
}

// Whether some pixel of the area is drawn in a yellow of any strength (antialiased outlines).
bool hasYellowIn(const QImage& image, const QRect& area)
{
    // bottom() and right() are the last pixels inside a QRect, hence <=. Yellow at half strength
    // over black, about (127, 127, 0), passes; white fails on its blue.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 60 && c.green() > 60 && c.blue() < 30)
                return true;
        }
    return false;
}

} // namespace

TEST(SlideViewer, FramesCycleAndPatchesAreDrawnOverThePictureLeftBefore)
{
    CSliderItem slide;
    slide.appendFrame(solid(200, 100, Qt::red));
    slide.appendFrame(solid(200, 100, Qt::green));
    slide.appendFrame(solid(40, 30, Qt::blue));
    // Only frame 2 has a rectangle: a 40 x 30 patch that covers x 100 to 139 and y 50 to 79 of the
    // picture.
    slide.setFrameRect(2, QRect(100, 50, 40, 30));
    CSliderViewerWidget viewer;
    viewer.resize(200, 100);
    viewer.show();
    show(viewer, slide);

    std::vector<int> order;
    // The index is read before each tick, so the list starts with frame 0; six rounds show the
    // step from 2 back to 0 twice.
    for (int i = 0; i < 6; ++i) {
        order.push_back(viewer.frameIndex());
        viewer.onTimeOut();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));

    viewer.setFrameIndex(1);
    // Frame 1 has to be painted first, because the patch of frame 2 is drawn over whatever picture
    // was left. Point (110, 60) lies in the patch, (20, 20) outside it.
    paintedPicture(viewer);
    viewer.setFrameIndex(2);
    const QImage picture = paintedPicture(viewer);
    EXPECT_EQ(picture.pixelColor(110, 60), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(Qt::green)) << "frame 1 stays around the patch";
    EXPECT_EQ(viewer.composition().size(), QSize(200, 100));
}

TEST(SlideViewer, PatchWithoutRectangleShowsFrameZeroAndOneFrameNeverMoves)
{
    CSliderItem slide;
    slide.appendFrame(solid(80, 40, Qt::red));
    // This small frame gets no rectangle. Drawn at the origin it would turn (5, 5) blue, so red
    // there shows that frame 0 was used instead.
    slide.appendFrame(solid(10, 10, Qt::blue));
    CSliderViewerWidget viewer;
    viewer.resize(80, 40);
    viewer.show();
    show(viewer, slide);
    viewer.onTimeOut();
    EXPECT_EQ(paintedPicture(viewer).pixelColor(5, 5), QColor(Qt::red));

    CSliderItem still;
    still.appendFrame(solid(80, 40, Qt::yellow));
    show(viewer, still);
    viewer.onTimeOut();
    EXPECT_EQ(viewer.frameIndex(), 0);
}

TEST(SlideViewer, WithoutAnyPictureTheViewerIsBlackNotTheOldSlide)
{
    CSliderItem slide;
    slide.appendFrame(solid(50, 50, Qt::white));
    CSliderViewerWidget viewer;
    viewer.resize(50, 50);
    viewer.show();
    show(viewer, slide);
    EXPECT_EQ(paintedPicture(viewer).pixelColor(25, 25), QColor(Qt::white));

    CSliderItem empty;
    // The same viewer is used again: had it kept the earlier picture, the middle would still be
    // white.
    show(viewer, empty);
    EXPECT_TRUE(viewer.image().isNull());
    EXPECT_EQ(paintedPicture(viewer).pixelColor(25, 25), QColor(Qt::black));
}

TEST(SlideViewer, PictureIsStretchedAndElementsUsePercentOfTheWidget)
{
    CSliderItem slide;
    slide.appendFrame(solid(1600, 900, Qt::black));
    slide.appendElement(
        std::make_unique<CRectangleSliderElement>(&slide, QPointF(50, 50), QPointF(75, 75)));
    CSliderViewerWidget viewer;
    viewer.resize(800, 450);
    viewer.show();
    show(viewer, slide);
    const QImage picture = paintedPicture(viewer);
    EXPECT_EQ(viewer.composition().size(), QSize(1600, 900));
    // 50 percent of the 800-pixel widget is 400 and 75 percent is 600, whatever the 1600-pixel
    // picture measures; a few pixels around each edge allow for the pen's width and smoothing.
    EXPECT_TRUE(hasYellowIn(picture, QRect(398, 224, 5, 40))) << "left edge at x = 400";
    EXPECT_FALSE(hasYellowIn(picture, QRect(360, 224, 30, 40)));
    EXPECT_TRUE(hasYellowIn(picture, QRect(598, 240, 5, 40))) << "right edge at x = 600";
}

TEST(SlideViewer, MouseAddsElementsOfTheEditModeType)
{
    CSliderItem slide;
    CSliderViewerWidget viewer;
    viewer.resize(800, 400);
    viewer.show();
    viewer.setItem(&slide);
    QSignalSpy added(&viewer, &CSliderViewerWidget::onElementedAdded);

    viewer.setEditMode(3);
    // On 800 x 400 the press at (200, 100) is (25, 25) percent and the release at (400, 300) is
    // (50, 75).
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(400, 300));
    ASSERT_EQ(added.count(), 1);
    auto* rect = dynamic_cast<CRectangleSliderElement*>(slide.elements().back().get());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->p1(), QPointF(25, 25));
    EXPECT_EQ(rect->p2(), QPointF(50, 75));

    // A right-button press keeps the last left-button press as the first corner.
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(8, 4));
    // The press before it was at (8, 4), one percent each way. The right button's release adds an
    // element as well, so three have been added by now.
    QTest::mousePress(&viewer, Qt::RightButton, {}, QPoint(400, 200));
    QTest::mouseRelease(&viewer, Qt::RightButton, {}, QPoint(400, 200));
    auto* last = dynamic_cast<CRectangleSliderElement*>(slide.elements().back().get());
    EXPECT_EQ(last->p1(), QPointF(1, 1));

    // A shortcut whose text dialog is cancelled adds nothing.
    viewer.setEditMode(2);
    // The release below opens a modal dialog and returns only once it is answered, so the answer
    // is queued first and runs in the dialog's own event loop.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(added.count(), 3);

    viewer.setItem(nullptr);
    viewer.setEditMode(3);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(added.count(), 3) << "no slide, nothing added";
}
