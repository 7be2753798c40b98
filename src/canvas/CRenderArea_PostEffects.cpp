// The post-effect chains: the frame on the screen, and an export tile into the read-back target.
#include "canvas/CRenderArea.h"

#include "canvas/CGLPrimitives.h"
#include "canvas/CShaderEffect.h"
#include "canvas/CanvasSettings.h"
#include "model/CDrawn.h"
#include "model/CPostEffects.h"

#include <QGLFramebufferObject>
#include <QGLFunctions>

// The callers bind the shader before this and draw before releasing it. The isFloat flag selects
// the setter because GL rejects an integer call on a float uniform and the reverse.
void CPostEffects::applyUniforms(CShaderEffect* shader) const
{
    for (const Uniform& uniform : uniforms()) {
        if (uniform.isFloat)
            shader->setUniformFloat(uniform.name, uniform.floatValue);
        else
            shader->setUniformInt(uniform.name, uniform.intValue);
    }
}

namespace {
// Every profile shows the finished frame 1:1, so what is drawn stands where the document holds it
// and matches the export; any other scale moves each point toward the canvas's corner.
constexpr float kScreenScale = 1.0f;

GLuint textureOf(CGLPrimitives* target)
{
    return target->textureFbo()->texture();
}
} // namespace

// The shader must already be bound. Besides the source texture on unit 0 it gets the size of the
// render targets in pixels, so the values hold only for sources of that size.
void CRenderArea::setFilterUniforms(CShaderEffect* shader, CGLPrimitives* source, float blur)
{
    shader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(source));
    shader->setUniformFloat(QStringLiteral("blurFactor"), blur);
    shader->setUniformFloat(QStringLiteral("www"), float(renderBackSize.width));
    shader->setUniformFloat(QStringLiteral("hhh"), float(renderBackSize.height));
}

// Runs four passes in a fixed order: source to effectsTarget, its bright parts to brightTarget,
// their blur to blurTarget, and the mix of effectsTarget and blurTarget to currentTarget, where
// the result stays. The source may be currentTarget itself, because it is read only in the first
// pass and overwritten only in the last. The drawing must not be null.
void CRenderArea::runGlarePasses(CGLPrimitives* source, bool firstByBlit, bool restByBlit,
                                 bool premultiplied)
{
    const CPostEffects& effects = drawn->postEffects;
    const QRect whole = renderBackRect();
    // A pass either blits its source into the bound target or draws the source's texture 1:1.
    const auto pass = [&](CGLPrimitives* into, CGLPrimitives* from, bool byBlit) {
        if (byBlit)
            into->blitFrom(0, 0, from, false, premultiplied);
        else
            from->drawTextureRegion(whole);
    };

    effectsTarget->bind(true, true);
    effectsShader->bind();
    effects.applyUniforms(effectsShader);
    effectsShader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(source));
    pass(effectsTarget, source, firstByBlit);
    effectsShader->release();
    effectsTarget->release(true, whole);

    brightShader->bind();
    brightTarget->bind(true, true);
    brightShader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(effectsTarget));
    brightShader->setUniformFloat(QStringLiteral("threshold"), effects.brightThreshold());
    pass(brightTarget, effectsTarget, restByBlit);
    brightTarget->release(true, whole);
    brightShader->release();

    blurTarget->bind(true, true);
    glareBlurShader->bind();
    glareBlurShader->setUniformFloat(QStringLiteral("www"), float(renderBackSize.width));
    glareBlurShader->setUniformFloat(QStringLiteral("hhh"), float(renderBackSize.height));
    glareBlurShader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(brightTarget));
    glareBlurShader->setUniformFloat(QStringLiteral("ammount"), effects.blurAmount());
    pass(blurTarget, brightTarget, restByBlit);
    glareBlurShader->release();
    blurTarget->release(true, whole);

    currentTarget->bind(true, true);
    mixShader->bind();
    // The blurred glare goes on unit 1 and the adjusted frame on unit 0, so the shader can read
    // both at once.
    mixShader->setUniformTexture(QStringLiteral("u_texture1"), 1, textureOf(blurTarget));
    mixShader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(effectsTarget));
    mixShader->setUniformFloat(QStringLiteral("mixfactor"), effects.glareMix());
    pass(currentTarget, effectsTarget, restByBlit);
    mixShader->release();
    currentTarget->release(true, whole);
    // The mix pass also used unit 1. Plain texture binds act on the active unit, so later drawing
    // needs unit 0 to be active again.
    glFunctions->glActiveTexture(GL_TEXTURE0);
}

// Expects the finished frame in mainTarget and, when glare is on, a currentTarget that may be
// overwritten. The high profile goes without the anti-aliasing shader. Glare takes the chain of
// passes, while saturation and exposure alone need just the effects shader.
void CRenderArea::composeToScreen()
{
    const CPostEffects& effects = drawn->postEffects;
    const bool highProfile = canvasSettings::isHighProfileRendering();
    const bool glare = effects.isGlareEnabled();
    const bool adjust = effects.isSaturationEnabled() || effects.isExposureEnabled();
    const QRect whole = renderBackRect();

    if (highProfile && glare) {
        runGlarePasses(mainTarget, false, true, false);
        // The page comes after the glare passes and before the frame: drawPage clears the window
        // and sets its viewport and projection, so a frame drawn earlier would be wiped.
        drawPage(false);
        currentTarget->drawToScreen(0, 0, false, kScreenScale, true);
    } else if (highProfile) {
        drawPage(false);
        if (adjust) {
            effectsShader->bind();
            effects.applyUniforms(effectsShader);
        }
        mainTarget->drawToScreen(0, 0, false, kScreenScale, true);
        if (adjust)
            effectsShader->release();
    } else if (glare) {
        auxTarget->bind(true, true);
        antiAliasShader->bind();
        // The filter runs before the glare chain, so the bright pass and the blur already work on
        // smoothed edges.
        setFilterUniforms(antiAliasShader, mainTarget, 0.0f);
        mainTarget->drawTextureRegion(whole);
        antiAliasShader->release();
        auxTarget->release(true, whole);
        runGlarePasses(auxTarget, true, true, true);
        drawPage(false);
        glBindTexture(GL_TEXTURE_2D, textureOf(currentTarget));
        currentTarget->drawToScreen(0, 0, false, kScreenScale, true);
    } else {
        drawPage(false);
        if (shaderAntiAliasing) {
            antiAliasShader->bind();
            setFilterUniforms(antiAliasShader, mainTarget, 0.0f);
        }
        // One shader program is active at a time, so filtering and adjusting take two steps. The
        // filtered frame is kept in auxTarget here and drawn to the screen through the effects
        // shader below; without adjustments the filter draws straight to the screen.
        if (adjust) {
            auxTarget->bind(true, true);
            auxTarget->blitFrom(0, 0, mainTarget, true, true);
            auxTarget->release(true, whole);
        } else {
            mainTarget->drawToScreen(0, 0, false, kScreenScale, true);
        }
        if (shaderAntiAliasing)
            antiAliasShader->release();
        if (adjust) {
            // auxTarget holds the filtered frame when the anti-aliasing shader was bound during
            // the copy; otherwise the adjustments read mainTarget directly.
            CGLPrimitives* source = shaderAntiAliasing ? auxTarget : mainTarget;
            effectsShader->bind();
            effects.applyUniforms(effectsShader);
            effectsShader->setUniformTexture(QStringLiteral("u_texture0"), 0, textureOf(source));
            source->drawToScreen(0, 0, false, kScreenScale, true);
            effectsShader->release();
        }
    }
}

// Leaves readBackFbo bound, cleared and set up for drawing. The caller draws the tile and then
// releases it.
void CRenderArea::prepareReadBack()
{
    // Only exports read back: the target is made by the first one.
    if (!readBackFbo)
        readBackFbo =
            new QGLFramebufferObject(renderBackSize.width, renderBackSize.height, GL_TEXTURE_2D);
    readBackFbo->bind();
    // Transparent black, so places where the tile draws nothing stay transparent in the export.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glViewport(0, 0, renderBackSize.width, renderBackSize.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel and y grows downward, so a texture drawn at (0, 0) starts in the top
    // left corner.
    glOrtho(0, renderBackSize.width, renderBackSize.height, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    if (canvasSettings::isHighProfileRendering())
        glEnable(GL_MULTISAMPLE);
    glDisable(GL_POLYGON_SMOOTH);
    // Blending for premultiplied colours. Over the cleared target a pixel arrives unchanged:
    // colour 0.5 with alpha 0.5 gives 0.5 + 0 * 0.5 for the colour and 0.5 + 0 for the alpha.
    glFunctions->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
}

// Takes the tile that renderFrame left in currentTarget in export mode and puts the finished one
// into readBackFbo. The context must be made current again first, because renderFrame ends with
// doneCurrent.
void CRenderArea::applyPostEffects(bool filterFirst)
{
    makeCurrent();
    const CPostEffects& effects = drawn->postEffects;
    CGLPrimitives* output = currentTarget;
    const QRect whole = renderBackRect();
    const auto filterInto = [&](bool straightAlpha) {
        antiAliasShader->bind();
        setFilterUniforms(antiAliasShader, output, 0.01f);
        auxTarget->bind(true, true);
        auxTarget->blitFrom(0, 0, output, straightAlpha, true);
        auxTarget->release(true, whole);
        antiAliasShader->release();
    };

    if (effects.isGlareEnabled()) {
        if (filterFirst)
            filterInto(false);
        // Without the filter, currentTarget is both the source and the output of the chain, so the
        // unprocessed tile is gone afterwards.
        runGlarePasses(filterFirst ? auxTarget : output, false, false, true);
        prepareReadBack();
        drawTexture(QPointF(0, 0), textureOf(output));
        readBackFbo->release();
        return;
    }
    if (filterFirst)
        filterInto(true);
    // Must follow the filter pass, which binds auxTarget; the read-back target has to be the bound
    // one when the texture is drawn.
    prepareReadBack();
    effectsShader->bind();
    effects.applyUniforms(effectsShader);
    // Without glare the adjustments happen during this draw, so no further target is needed
    // between the tile and the read-back.
    drawTexture(QPointF(0, 0), textureOf(filterFirst ? auxTarget : output));
    effectsShader->release();
    readBackFbo->release();
}
