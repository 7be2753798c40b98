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
