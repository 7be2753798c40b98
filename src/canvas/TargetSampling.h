#pragma once
// How many samples the draw framebuffer of a render target asks for: the high profile
// multisamples its targets where the GL driver can, and falls back to single-sampled ones.

constexpr int highProfileSamples = 4;

// `driverMaxSamples`: the driver's GL_MAX_SAMPLES. 0 means one framebuffer for each target.
int drawTargetSamples(bool highProfile, int driverMaxSamples);
