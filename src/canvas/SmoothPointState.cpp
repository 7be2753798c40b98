/*
 * Changes the current context's state without restoring it, so later drawing inherits these
 * settings.
 */
#include "canvas/SmoothPointState.h"

#include "canvas/CGLPrimitives.h"
#include "model/CLumevoraSettings.h"

#include <QGLFunctions>
#include <qgl.h>

void applySmoothPointState()
{
    glEnable(GL_MULTISAMPLE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_POLYGON_SMOOTH);
    if (CLumevoraSettings::isLowProfileRendering())
        glEnable(GL_POINT_SMOOTH);
    else
        glDisable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    // Colour is weighted by source alpha but alpha by one: alpha 0.5 over an empty target stays
    // 0.5, where the plain blend function would store 0.25.
    if (QGLFunctions* gl = CGLPrimitives::sharedGLFunctions())
        gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
