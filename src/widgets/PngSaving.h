#pragma once
// Writes an image as a PNG file while a progress bar follows the encoder's output.

#include <QString>

class QImage;
class QProgressBar;

// Replaces the file atomically; false (and no file changed) when encoding or writing fails.
[[nodiscard]] bool savePngWithProgress(const QImage& image, const QString& path,
                                       QProgressBar* progressBar);
