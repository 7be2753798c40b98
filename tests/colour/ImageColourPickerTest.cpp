/*
 * Checks that the colour picker reports the colour of the picture's pixel that is painted under
 * the pointer. The picture is stretched to the preview's size, so a pointer position must be
 * scaled to a picture position. Painting and picking are tested against the same points, as they
 * have to agree.
 */
#include "colour/CImageColorPickerDialog.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ImageColourPicker, ReadsThePixelDrawnUnderThePointer)
{
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // The preview is half the picture's size, so its point (100, 75) is this one pixel.
    picture.setPixelColor(200, 150, QColor(255, 0, 0, 128));
    CImageColorPickerDialog dialog(nullptr);
    dialog.preview->setImage(picture);
    dialog.preview->setFixedSize(200, 150);
    dialog.show();

    EXPECT_EQ(dialog.preview->colorAt(QPoint(100, 75)), QColor(255, 0, 0, 128));
    // A point outside the preview gives an invalid colour, not that of the nearest edge.
    EXPECT_FALSE(dialog.preview->colorAt(QPoint(500, 75)).isValid());

    QTest::mouseMove(dialog.preview, QPoint(100, 75));
    EXPECT_EQ(dialog.colorInfo->valueLabel->text(), QString("RGBA: (255, 0, 0, 128)"));
    // The style sheet writes alpha first: 128 is 80 in hexadecimal.
    EXPECT_TRUE(dialog.colorInfo->swatch->styleSheet().contains("#80ff0000"));
}

// The picture is drawn stretched over the whole preview, whatever its shape: red on its first
// half, blue on its second, along its longer side.
TEST(ImageColourPicker, ThePictureIsDrawnStretchedOverThePreview)
{
    // The one-pixel-thin pictures would leave most of the preview empty if their shape were kept.
    const QSize pictures[] = {{400, 300}, {8000, 1}, {1, 8000}};
    for (const QSize& size : pictures) {
        QImage picture(size, QImage::Format_ARGB32);
        const bool wide = size.width() >= size.height();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const bool first = wide ? x < size.width() / 2 : y < size.height() / 2;
                picture.setPixelColor(x, y, first ? Qt::red : Qt::blue);
            }
        CImageColorPickerDialog dialog(nullptr);
        dialog.preview->setImage(picture);
        dialog.preview->setFixedSize(200, 160);
        const QImage shown = dialog.preview->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(200, 160));
        // A quarter and three quarters along the longer side, well away from the middle, where
        // scaling may blend red and blue.
        const QPoint first = wide ? QPoint(50, 80) : QPoint(100, 40);
        const QPoint second = wide ? QPoint(150, 80) : QPoint(100, 120);
        for (const QPoint corner : {QPoint(1, 1), QPoint(198, 158)})
            EXPECT_NE(shown.pixelColor(corner).alpha(), 0) << size.width() << "x" << size.height();
        EXPECT_EQ(shown.pixelColor(first), QColor(Qt::red)) << size.width() << "x" << size.height();
        EXPECT_EQ(shown.pixelColor(second), QColor(Qt::blue)) << size.width();
        EXPECT_EQ(dialog.preview->colorAt(second), QColor(Qt::blue));
    }
}

TEST(ImageColourPicker, WithoutAPictureNothingIsPicked)
{
    CImageColorPickerDialog dialog(nullptr);
    QSignalSpy picked(dialog.preview, &CImagePreviewWidget::colorPicked);
    dialog.show();
    QTest::mouseMove(dialog.preview, QPoint(10, 10));
    // With no picture set, neither moving nor clicking may emit a colour.
    QTest::mouseClick(dialog.preview, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(picked.count(), 0);
}
