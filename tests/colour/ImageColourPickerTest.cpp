#include "colour/CImageColorPickerDialog.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ImageColourPicker, ReadsThePixelDrawnUnderThePointer)
{
    QImage picture(400, 300, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(200, 150, QColor(255, 0, 0, 128));
    CImageColorPickerDialog dialog(nullptr);
    dialog.preview->setImage(picture);
    dialog.preview->setFixedSize(200, 150);
    dialog.show();

    EXPECT_EQ(dialog.preview->colorAt(QPoint(100, 75)), QColor(255, 0, 0, 128));
    EXPECT_FALSE(dialog.preview->colorAt(QPoint(500, 75)).isValid());

    QTest::mouseMove(dialog.preview, QPoint(100, 75));
    EXPECT_EQ(dialog.colorInfo->valueLabel->text(), QString("RGBA: (255, 0, 0, 128)"));
    EXPECT_TRUE(dialog.colorInfo->swatch->styleSheet().contains("#80ff0000"));
}

TEST(ImageColourPicker, WithoutAPictureNothingIsPicked)
{
    CImageColorPickerDialog dialog(nullptr);
    QSignalSpy picked(dialog.preview, &CImagePreviewWidget::colorPicked);
    dialog.show();
    QTest::mouseMove(dialog.preview, QPoint(10, 10));
    QTest::mouseClick(dialog.preview, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(picked.count(), 0);
}
