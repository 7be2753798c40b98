// The shapes shipped in the shape library: a document and its thumbnail each.
#pragma once

#include <QString>

// Writes every library shape as NAME.lmv and NAME.png into folder; false when one failed.
[[nodiscard]] bool makeLibraryShapes(const QString& folder);
