#pragma once
// Conversion of rendered frames to the raw video layouts the video export writes: NV12 (4:2:0)
// and YVYU (packed 4:2:2), both with BT.601 studio-range luma. An odd width or height is made
// even by repeating the last column or row.
#include <QByteArray>
#include <QImage>
#include <QSize>

// The even size a raw frame of this size is stored at.
QSize nv12FrameSize(const QSize& size);
QSize yvyuFrameSize(const QSize& size);

QByteArray imageToNv12(const QImage& image);
QByteArray imageToYvyu(const QImage& image);
// `rgb` holds `height` rows of 3 x `width` bytes; `out` holds the NV12 frame of the even size.
void rgb888ToNv12(const uchar* rgb, int width, int height, char* out);
