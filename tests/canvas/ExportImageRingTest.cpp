// The export's frame images: reused once nothing else holds them, never handed out while an
// encoder still does, and no more kept than the ring's size.
#include "canvas/ExportImageRing.h"

#include <gtest/gtest.h>

TEST(ExportImageRing, ReusesOnlyImagesNobodyElseHolds)
{
    ExportImageRing ring(2);
    const QSize size(16, 8);
    const auto format = QImage::Format_RGBA8888_Premultiplied;
    QImage& first = ring.next(size, format);
    const uchar* firstPixels = first.constBits();
    QImage heldByEncoder = first; // shared, as a frame handed to an encoder is
    QImage& second = ring.next(size, format);
    EXPECT_NE(second.constBits(), firstPixels);
    const uchar* secondPixels = second.constBits();

    QImage alsoHeld = second;
    QImage& spare = ring.next(size, format); // both kept images are held: a third, not kept
    EXPECT_NE(spare.constBits(), firstPixels);
    EXPECT_NE(spare.constBits(), secondPixels);

    heldByEncoder = QImage(); // the encoder is done with the first frame
    QImage& again = ring.next(size, format);
    EXPECT_EQ(again.constBits(), firstPixels);
    EXPECT_TRUE(again.isDetached());
    // Writing through the ring's own image does not copy it.
    again.bits()[0] = 7;
    EXPECT_EQ(again.constBits(), firstPixels);
    EXPECT_NE(ring.next(QSize(8, 8), format).constBits(), firstPixels) << "another size";
}
