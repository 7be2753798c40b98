/*
 * Saves small images through savePngWithProgress into a temporary folder that is removed when the
 * test ends. One test reads the file back and looks at the progress bar; the other passes no bar
 * and tries targets that should refuse the write.
 */
#include "widgets/CBuffer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PngSaving, WritesTheImageAndFillsTheProgressBar)
{
    QTemporaryDir folder;
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    QProgressBar bar;
    const QString path = folder.filePath("out.png");

    ASSERT_TRUE(savePngWithProgress(image, path, &bar));
    const QImage back(path);
    ASSERT_EQ(back.size(), image.size());
    // The fill has alpha 128, so a save that dropped transparency would fail here.
    EXPECT_EQ(back.pixel(5, 5), image.pixel(5, 5));
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_GT(bar.value(), 0);
}

TEST(PngSaving, AnUnwritableTargetFailsAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    EXPECT_FALSE(savePngWithProgress(image, folder.filePath("missing/out.png"), nullptr));

    const QString path = folder.filePath("old.png");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    // The folder loses its write permission, not the file, which blocks creating or renaming
    // entries beside old.png.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = savePngWithProgress(image, path, nullptr);
    // Write permission must return before QTemporaryDir is destroyed, or it could not delete the
    // folder's content.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) { // root may write anyway
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("previous"));
    }
}
