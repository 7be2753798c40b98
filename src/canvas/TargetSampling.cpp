#include "TargetSampling.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>

int drawTargetSamples(bool highProfile, int driverMaxSamples)
{
    // One sample is no multisampling, and a driver limited to one gives targets whose resolves
    // can leave earlier pixels in the texture.
    if (!highProfile || driverMaxSamples < 2)
        return 0;
    return std::min(highProfileSamples, driverMaxSamples);
}

int probeDriverMaxSamples()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface))
        return 0;
    GLint maxSamples = 0;
    context.functions()->glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    context.doneCurrent();
    return int(maxSamples);
}
