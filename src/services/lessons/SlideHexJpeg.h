// Frame images of an album file: JPEG bytes written as hexadecimal text.
#pragma once

#include <QImage>
#include <QString>

// Characters that are not hexadecimal digits are skipped; data that is no JPEG gives a null image.
[[nodiscard]] QImage imageFromHexJpeg(const QString& hex);
// The image as JPEG at the writer's default quality, in lower-case hexadecimal text.
[[nodiscard]] QString imageToHexJpeg(const QImage& image);
