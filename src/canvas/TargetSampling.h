#pragma once
// How many samples the draw framebuffer of a render target asks for: the high profile
// multisamples its targets where the GL driver can, and falls back to single-sampled ones.

constexpr int highProfileSamples = 4;

// `driverMaxSamples`: the driver's GL_MAX_SAMPLES. 0 means one framebuffer for each target.
int drawTargetSamples(bool highProfile, int driverMaxSamples);

// GL_MAX_SAMPLES of the default driver, read from a context of its own (0 without GL). For the
// window's format, which is chosen before the canvas has a context.
int probeDriverMaxSamples();
