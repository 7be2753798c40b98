// Where the shipped lessons lie: "Lessons/en" in the shipped data beside the program.
#pragma once

#include <QString>

[[nodiscard]] QString lessonsFolder();
// lessonsFolder() + "/Lessons.json".
[[nodiscard]] QString lessonsIndexPath();
