// Reads SVG text into an SvgImage: basic shapes, paths, transforms, solid colours, gradients,
// the document size and viewBox, and the clip paths with the ids they are referred to by.
// Animation, text, images, markers, masks, patterns, filters, CSS, "use" and symbols are ignored.
#pragma once

#include "canvas/svg/SvgImage.h"

class SvgParser
{
public:
    // Null when the file cannot be opened or read whole.
    static SvgImage* parseFromFile(const char* path, const char* units, float dpi);
    // Parses the zero-terminated text, modifying it in place. Text with nothing recognised gives
    // an image without shapes; null only when memory for the result cannot be had.
    static SvgImage* parse(char* text, const char* units, float dpi);
    // Frees every shape, path and gradient, and the image; null is allowed.
    static void deleteImage(SvgImage* image);
};
