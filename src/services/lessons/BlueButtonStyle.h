// The style sheet of the lessons' blue buttons ("Let me try!", "Continue Lesson").
#pragma once

#include <QString>

[[nodiscard]] QString blueButtonStyle();
