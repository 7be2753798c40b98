// A brush image stamped again and again along a straight line from (x0, y0) to (x1, y1), in
// document pixels, each stamp's scale, opacity and angle (degrees) going linearly from its start
// value to its end value along the line.
#pragma once

class QImage;
class QPainter;

// Writes the points 10 pixels apart along the line to the debug log.
void traceLineSteps(float x0, float y0, float x1, float y1);

// Stamps at whole-pixel distances 1, 1 + step, ... from the start while short of the end. Each
// stamp is centred on its point. The painter's transform is reset afterwards.
void stampImageAlongLine(QPainter& painter, float x0, float y0, float x1, float y1,
                         const QImage& image, float startScale, float endScale, float step,
                         float startOpacity, float endOpacity, float startAngle, float endAngle);

// Stamps every spacing pixels from the start (spacing at least 0.01) while short of the end;
// skipStart leaves out the stamps within the first 2 pixels of the major axis.
void stampImageAlongLineSpaced(QPainter& painter, float x0, float y0, float x1, float y1,
                               const QImage& image, float startScale, float endScale, float spacing,
                               float startOpacity, float endOpacity, float startAngle,
                               float endAngle, bool skipStart);

// The same walk as the spaced stamping, drawn with fixed-function GL into the current context:
// the texture (a GL texture name) is blended over with its alpha times the stamp's alpha.
void stampTextureAlongLineGL(float x0, float y0, float x1, float y1, unsigned int texture,
                             float startScale, float endScale, float spacing, float startAlpha,
                             float endAlpha, float startAngle, float endAngle);
