// GL state for anti-aliased points and lines drawn over the page (overlay points, guide ends,
// round stroke caps): multisampling, no texture, point smoothing in the low profile only, and
// blending that keeps the target's alpha premultiplied.
#pragma once

void applySmoothPointState();
