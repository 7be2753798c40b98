// Where two saved forms of a drawing part, in words: the first shape, point, frame and field that
// differ, or the part of the file, for a failure message.
#pragma once

#include <QString>

class QByteArray;

namespace e2e {

// Empty when the two read the same; else, e.g. "shape 3 (tool 101), point 5, frame 7, hidden:
// 0 before, 1 after". Both are read as the program opens a file; what opening settles (a point
// without a pen is given one) is compared as opened, and a difference found only there is told
// by its byte.
QString whereSavedFormsPart(const QByteArray& before, const QByteArray& after);

} // namespace e2e
