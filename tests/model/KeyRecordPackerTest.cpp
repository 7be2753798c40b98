// The packed keys of a vertex are the bytes documents have always held: the records as a
// data stream writes them, through qCompress at level 1, whatever the packer packed before.
#include "model/KeyRecordPacker.h"

#include <QDataStream>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray streamedRecords(const QVector<C2DKeyFrame>& keys, int version)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_15);
    for (const C2DKeyFrame& k : keys) {
        s << double(k.x) << double(k.y) << double(k.cp1.x) << double(k.cp1.y) << double(k.cp2.x)
          << double(k.cp2.y) << bool(k.hidden != 0) << double(k.width);
        if (version > 8)
            s << double(k.angle) << double(k.alpha);
    }
    return bytes;
}

QVector<C2DKeyFrame> randomKeys(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<C2DKeyFrame> keys(count);
    for (C2DKeyFrame& k : keys) {
        k.x = float(random.bounded(2000.0)) - 40.0f;
        k.y = float(random.bounded(1200.0));
        k.cp1 = {k.x + 3.5f, k.y};
        k.cp2 = {k.x, k.y - 0.25f};
        k.width = 3.0f;
        k.angle = float(random.bounded(360.0));
        k.alpha = 0.5f;
        k.hidden = random.bounded(4) == 0 ? 1 : 0;
    }
    return keys;
}

} // namespace

TEST(KeyRecordPackerTest, PacksTheSameBytesAsAFreshCompressionOfTheStreamedRecords)
{
    KeyRecordPacker packer; // reused on purpose: a reset must leave nothing of the last vertex
    const struct
    {
        int count;
        int version;
    } cases[] = {{0, 22}, {1, 22}, {48, 22}, {5000, 22}, {48, 8}, {3, 22}};
    for (const auto& c : cases) {
        const QVector<C2DKeyFrame> keys = randomKeys(c.count, quint32(c.count + c.version));
        EXPECT_EQ(packer.pack(keys, c.version), qCompress(streamedRecords(keys, c.version), 1))
            << c.count << " keys, version " << c.version;
    }
}

TEST(KeyRecordPackerTest, PackedKeysComeBackWhole)
{
    KeyRecordPacker packer;
    const QVector<C2DKeyFrame> keys = randomKeys(300, 7);
    EXPECT_EQ(qUncompress(packer.pack(keys, 22)), streamedRecords(keys, 22));
}
