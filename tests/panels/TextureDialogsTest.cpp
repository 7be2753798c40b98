#include "colour/CImageColorPickerDialog.h"
#include "model/CTexture.h"
#include "panels/CPreviewFileDialog.h"
#include "panels/CTextureViewerDialog.h"
#include "panels/CTextureWidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

TEST(TextureDialogs, ViewerShowsTheImageStretchedAndItsSize)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor(200, 0, 0));
    CTextureViewerDialog viewer(nullptr, &image);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Texture Viewer"));
    EXPECT_EQ(viewer.sizeText(), QStringLiteral("64x32 px"));

    auto* view = viewer.findChild<CTextureWidget*>(QStringLiteral("viewer"));
    ASSERT_NE(view, nullptr);
    view->resize(300, 100);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(297, 97)), QColor(200, 0, 0));

    view->setImage(nullptr); // the light checker alone
    const QImage checker = view->grab().toImage();
    EXPECT_EQ(QColor(checker.pixel(0, 0)), QColor(230, 230, 230));
}

// Every view that stretches a user's picture over itself: a picture painted straight into a
// smaller view was sampled at one pixel in three, and columns one pixel wide came out as black
// and white stripes instead of the grey a smooth scaling gives.
TEST(TextureDialogs, PicturesShownSmallerAreScaledSmoothlyAndFollowTheirPixels)
{
    QImage picture(600, 300, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    CTextureWidget texture(nullptr);
    texture.setImage(&picture);
    CImagePreviewWidget picker(nullptr);
    const struct
    {
        const char* view;
        QWidget* widget;
        std::function<void()> showPicture;
    } views[] = {{"texture view", &texture,
                  [] {
                  }},
                 {"colour picker", &picker, [&] {
                      picker.setImage(picture);
                  }}};
    const QImage stripes = picture;
    for (const auto& v : views) {
        picture = stripes;
        v.showPicture();
        v.widget->resize(200, 100);
        const QImage shown = v.widget->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(200, 100)) << v.view;
        int stripeColumns = 0;
        for (int x = 1; x < 199; ++x) {
            const int grey = qGray(shown.pixel(x, 50));
            stripeColumns += grey < 64 || grey > 192;
        }
        EXPECT_EQ(stripeColumns, 0) << v.view;
        // The view shows the picture's new pixels, not the scaled copy of the old ones.
        picture.fill(Qt::red);
        v.showPicture();
        v.widget->update();
        EXPECT_EQ(QColor(v.widget->grab().toImage().pixel(100, 50)), QColor(Qt::red)) << v.view;
    }
}

TEST(TextureDialogs, PreviewFollowsTheHighlightedFileAndEmptiesForNonImages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("stamp.png"));
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(picture));
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    CPreviewFileDialog dialog(nullptr, QStringLiteral("Import brush texture"), dir.path());
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.previewWidget()->minimumSize(), QSize(256, 256));
    EXPECT_TRUE(dialog.nameFilters().contains(QStringLiteral("All files (*)")));
    dialog.OnCurrentChanged(picture);
    EXPECT_EQ(dialog.previewTexture()->size(), QSize(40, 20));
    EXPECT_EQ(dialog.previewWidget()->image(), dialog.previewTexture());
    dialog.OnCurrentChanged(text);
    EXPECT_TRUE(dialog.previewTexture()->isNull());
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameEdit, nullptr);
    nameEdit->setText(QStringLiteral("stamp.png")); // typing a name previews it too
    EXPECT_EQ(dialog.previewTexture()->size(), QSize(40, 20));
    // Local folders stay local: the drives entry and the textures folder are file URLs.
    for (const QUrl& place : dialog.sidebarUrls()) {
        if (place.isEmpty())
            continue;
        EXPECT_TRUE(place.isLocalFile()) << place.toString().toStdString();
    }
}
