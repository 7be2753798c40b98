// Whether a label shows all of its text where it stands: wrapped within its width when it wraps,
// on one line otherwise.
#pragma once

#include <QLabel>

inline bool showsWholeText(const QLabel& label)
{
    if (label.wordWrap())
        return label.minimumSizeHint().width() <= label.width() &&
               label.heightForWidth(label.width()) <= label.height();
    return label.sizeHint().width() <= label.width() && label.sizeHint().height() <= label.height();
}
