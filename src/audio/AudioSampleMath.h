#pragma once
// Small sample-level helpers of the sound code: a perceptual volume curve, a saturating mix of
// two 16-bit buffers and a 24-bit big-endian sample reader.
#include <QtGlobal>

// For x in 0..3: 3 x log10(9 x / 3 + 1), so that 0 stays 0 and 3 stays 3; 0 outside.
float perceptualVolume(float x);
// Mixes `b` into `a` (16-bit samples, `bytes` bytes), each scaled by its gain first; sums that
// would overflow bend towards full scale instead of wrapping.
void mixSaturated16(char* a, const char* b, int bytes, float gainA, float gainB);
int readInt24BigEndian(const uchar* bytes);
