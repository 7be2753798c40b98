// SVG text as Import reads it.
#include "canvas/svg/SvgParser.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The extra byte stays 0 and ends the text, because parse() is given no length.
    std::vector<char> text(size + 1, '\0');
    std::memcpy(text.data(), data, size);
    SvgParser::deleteImage(SvgParser::parse(text.data(), "px", 96.0f));
    return 0;
}
