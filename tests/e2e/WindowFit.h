// Whether a window can be read and used as shown: it lies on its screen, each control lies
// inside it (or inside a scroll area that can scroll to it), and each label shows its whole text.
#pragma once

#include <QString>

class QWidget;

namespace e2e {

// The first control of window that is cut or out of reach, or the first label whose text does
// not fit, named by class, object name and text; empty when everything fits.
QString firstMisfit(QWidget* window);

} // namespace e2e
