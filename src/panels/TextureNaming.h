// Names of imported textures: the milliseconds elapsed since start-up, raised past any name the
// document already holds so that an import never replaces an existing texture.
#pragma once

#include <QString>

class CDrawn;

[[nodiscard]] QString uniqueTextureName(const CDrawn& drawn);
