/*
 * Tests reading a whole file under a size limit. Each outcome must be consistent: bytes come only
 * with a successful read, and words of failure with the other results. The cases go from an empty
 * file through the exact limit to a file of several gigabytes and a missing one.
 */
#include "base/WholeFileReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WholeFileReader, ASizeBeyondTheLimitIsRefusedInWordsBeforeReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    struct Case
    {
        const char* what;
        QByteArray bytes;
        qint64 limit;
        WholeFileStatus status;
    };
    // Three mebibytes and 5 bytes, so that the last piece of a read in chunks is a short one.
    const QByteArray bytes(3 * kMebibyte + 5, 'x');
    const Case cases[] = {
        {"empty", QByteArray(), 10, WholeFileStatus::Read},
        {"at the limit, in several chunks", bytes, bytes.size(), WholeFileStatus::Read},
        {"one byte beyond", bytes, bytes.size() - 1, WholeFileStatus::TooLarge},
        {"small beyond a small limit", "12345", 4, WholeFileStatus::TooLarge},
    };
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const WholeFileRead read = readWholeFile(path, c.limit);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.bytes, c.status == WholeFileStatus::Read ? c.bytes : QByteArray()) << c.what;
        EXPECT_EQ(read.failure.isEmpty(), c.status == WholeFileStatus::Read) << c.what;
    }
    // A sparse file far larger than memory would allow is refused at once.
    QFile huge(path);
    // Growing the file by resize writes no data. 6 << 30 bytes are 6 * 1024 = 6144 MB, the number
    // the message must name.
    ASSERT_TRUE(huge.resize(qint64(6) << 30));
    const WholeFileRead read = readWholeFile(path, 512 * kMebibyte);
    EXPECT_EQ(read.status, WholeFileStatus::TooLarge);
    EXPECT_TRUE(read.failure.contains("6144 MB")) << qPrintable(read.failure);
    EXPECT_TRUE(read.failure.contains("at most 512 MB")) << qPrintable(read.failure);

    const WholeFileRead missing = readWholeFile(dir.filePath("none"), 10);
    EXPECT_EQ(missing.status, WholeFileStatus::Unreadable);
    EXPECT_FALSE(missing.failure.isEmpty());
}
