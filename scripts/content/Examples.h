// The example documents shipped in the examples folder.
#pragma once

#include <QString>

// A ball that falls, squashes on the floor and rises again over one second, on an eased track.
[[nodiscard]] bool makeBouncingBall(const QString& path);
// A character walking across the page on four skeletons and a body skeleton, with skins and a
// track for each leg and the body.
[[nodiscard]] bool makeWalkingCharacter(const QString& path);
// A moonlit hill painted with the shipped brushes, glare on, stars twinkling and a synthesised
// night sound beside the document. dataFolder holds the brush textures.
[[nodiscard]] bool makePaintedScene(const QString& path, const QString& dataFolder);
