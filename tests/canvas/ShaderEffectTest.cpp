/*
 * Runs the built-in shader programs on small offscreen images and checks single pixels of the
 * result. Most tests paint shapes into an input target, draw that target through a program into
 * the output target, and read the output back as an image. The two load tests draw nothing: they
 * catch the messages logged during loading in a shared list, which has to be cleared and hooked up
 * before the load and unhooked after it. Targets belong to the fixture, so each test starts with
 * new ones, while a test that loops over uniform values reuses the same pair.
 */
#include "GLTestSupport.h"

#include "canvas/CShaderEffect.h"

#include <QGLFunctions>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr QSize imageSize(64, 64);

// Static because a Qt message handler is a plain function pointer and cannot carry a list of its
// own. What an earlier test collected stays here until the next one clears it.
QStringList s_messages;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_messages << message;
}

struct Program
{
    const char* vertex;
    const char* fragment;
};

const Program antiAliasing{":images/shader.vert", ":images/shader.frag"};
const Program colourEffects{":images/effectsShader.vert", ":images/effectsShader.frag"};
const Program brightPass{":images/effectsShader.vert", ":images/brightShader.frag"};
const Program glareBlur{":images/effectsShader.vert", ":images/glareBlurShader.frag"};
const Program glareMix{":images/effectsShader.vert", ":images/mixShader.frag"};

class ShaderEffectTest : public ::testing::Test
{
protected:
    // A target filled by `paint`, then drawn through the program into `output`.
    void paint(TestTarget& target, const std::function<void(CGLPrimitives&)>& draw)
    {
        target.gl->bind(true, true);
        draw(*target.gl);
        target.gl->release(true, QRect());
    }

    // Draws the input through a freshly loaded program and returns the output's pixels. The order
    // matters: the output is bound first so that the draw lands in it, and the uniforms are set
    // between bind() and release() of the effect, since glUniform calls reach the program in use.
    QImage run(const Program& program, TestTarget& input,
               const std::function<void(CShaderEffect&)>& uniforms)
    {
        CShaderEffect effect(output.gl->functions());
        // loadShader() returns true on failure, hence the check for false.
        EXPECT_FALSE(effect.loadShader(program.vertex, program.fragment));
        output.gl->bind(true, true);
        effect.bind();
        // Unit 0 is taken by the input here; a caller that needs a second texture has to use
        // another unit, as the glare mix does with unit 1.
        effect.setUniformTexture("u_texture0", 0, input.gl->textureFbo()->texture());
        uniforms(effect);
        output.gl->blitFrom(0, 0, input.gl.get(), false, true);
        effect.release();
        output.gl->release(true, QRect());
        return output.pixels();
    }

    static void fill(CGLPrimitives& gl, const QRectF& rect, const QColor& colour)
    {
        gl.fillPolygon(QPolygonF(rect), colour, false);
        gl.endPolygonFill();
    }

    TestTarget input{imageSize, false};
    TestTarget output{imageSize, false};
};

TEST_F(ShaderEffectTest, EveryBuiltInProgramCompiles)
{
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    // The checks inside the loop are EXPECT, not ASSERT, so a failing program does not leave the
    // test early and the previous message handler is put back in any case.
    for (const Program& p : {antiAliasing, colourEffects, brightPass, glareBlur, glareMix}) {
        CShaderEffect effect(output.gl->functions());
        EXPECT_FALSE(effect.loadShader(p.vertex, p.fragment)) << p.fragment;
        EXPECT_NE(effect.programId(), 0u);
    }
    qInstallMessageHandler(previous);
    // Other messages from the driver are let through; just the word ERROR in the collected text
    // fails the test.
    EXPECT_FALSE(s_messages.join("\n").contains("ERROR")) << s_messages.join("\n").toStdString();
}

TEST_F(ShaderEffectTest, MissingFragmentSourceReportsItsCompileError)
{
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    CShaderEffect effect(output.gl->functions());
    const bool failed = effect.loadShader(":images/effectsShader.vert", ":images/absent.frag");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(failed);
    // Has to be an ASSERT: first() on an empty list is not allowed.
    ASSERT_FALSE(s_messages.isEmpty());
    EXPECT_TRUE(s_messages.first().startsWith("FragShader ERROR: ["))
        << s_messages.first().toStdString();
}

TEST_F(ShaderEffectTest, ColourEffectsApplySaturationAndExposure)
{
    paint(input, [](CGLPrimitives& gl) { fill(gl, QRectF(0, 0, 64, 64), QColor(200, 40, 40)); });
    // Full desaturation leaves the weighted luminance in all three channels: 42.5 + 28.616 + 2.884
    // = 74.
    const int grey = int(std::lround(0.2125 * 200 + 0.7154 * 40 + 0.0721 * 40));
    struct Case
    {
        int saturation;
        float saturationValue;
        int exposure;
        float exposureValue;
        float gamma;
        Rgba expected;
    };
    // The integers switch an effect on, the floats say how much. Row two has saturation value 0
    // but its switch off, so the colour stays. Row three doubles the exposure: 40 becomes 80,
    // while 200 would become 400 and is capped at 255. Row four shows that saturation 1 changes
    // nothing.
    const Case cases[] = {
        {1, 0.f, 0, 1.f, 1.f, {grey, grey, grey, 255}},
        {0, 0.f, 1, 1.f, 1.f, {200, 40, 40, 255}},
        {0, 0.f, 1, 2.f, 1.f, {255, 80, 80, 255}},
        {1, 1.f, 0, 1.f, 1.f, {200, 40, 40, 255}},
    };
    for (const Case& c : cases) {
        const QImage image = run(colourEffects, input, [&](CShaderEffect& e) {
            e.setUniformInt("saturation", c.saturation);
            e.setUniformFloat("saturationValue", c.saturationValue);
            e.setUniformInt("exposure", c.exposure);
            e.setUniformFloat("exposureValue", c.exposureValue);
            e.setUniformFloat("exposureGamma", c.gamma);
        });
        const Rgba p = pixelAt(image, 30, 30);
        EXPECT_NEAR(p.r, c.expected.r, 1) << c.saturation << c.exposureValue;
        EXPECT_NEAR(p.g, c.expected.g, 1);
        EXPECT_NEAR(p.b, c.expected.b, 1);
        EXPECT_EQ(p.a, 255);
    }
}

TEST_F(ShaderEffectTest, BrightPassKeepsOnlyPixelsAboveTheThreshold)
{
    paint(input, [](CGLPrimitives& gl) {
        fill(gl, QRectF(0, 0, 32, 64), QColor(250, 250, 250));
        fill(gl, QRectF(32, 0, 32, 64), QColor(20, 20, 20));
    });
    const QImage image =
        run(brightPass, input, [](CShaderEffect& e) { e.setUniformFloat("threshold", 0.5f); });
    // 250 of 255 is about 0.98 and passes the threshold of 0.5 unchanged; 20 is about 0.08 and is
    // rejected. A rejected pixel comes out white with alpha 0, so it is the alpha that tells the
    // two apart, not the colour.
    EXPECT_EQ(pixelAt(image, 10, 10), (Rgba{250, 250, 250, 255}));
    EXPECT_EQ(pixelAt(image, 50, 10), (Rgba{255, 255, 255, 0}));
}

TEST_F(ShaderEffectTest, GlareBlurSpreadsLightAndLeavesEmptyAreasEmpty)
{
    paint(input, [](CGLPrimitives& gl) { fill(gl, QRectF(0, 0, 8, 8), Qt::red); });
    const QImage image = run(glareBlur, input, [](CShaderEffect& e) {
        e.setUniformFloat("ammount", 6);
        e.setUniformFloat("www", 64);
        e.setUniformFloat("hhh", 64);
    });
    // Two pixels beyond the right edge of the 8 by 8 square: the blur must reach here, but weakly
    // enough to stay partly transparent. The pixel at (40, 40) lies too far off to receive
    // anything.
    const Rgba near = pixelAt(image, 10, 4);
    EXPECT_GT(near.r, 0);
    EXPECT_EQ(near.g, 0);
    EXPECT_GT(near.a, 0);
    EXPECT_LT(near.a, 255);
    EXPECT_EQ(pixelAt(image, 40, 40), (Rgba{0, 0, 0, 0}));
}

TEST_F(ShaderEffectTest, GlareMixAddsTheSecondImageByItsFactor)
{
    TestTarget glare(imageSize, false);
    paint(glare, [](CGLPrimitives& gl) { fill(gl, QRectF(0, 0, 64, 64), Qt::white); });
    paint(input, [](CGLPrimitives& gl) { fill(gl, QRectF(0, 0, 32, 64), QColor(200, 40, 40)); });
    for (const float factor : {0.f, 0.5f}) {
        const QImage image = run(glareMix, input, [&](CShaderEffect& e) {
            e.setUniformTexture("u_texture1", 1, glare.gl->textureFbo()->texture());
            e.setUniformFloat("mixfactor", factor);
        });
        const Rgba p = pixelAt(image, 10, 10);
        if (factor == 0.f) {
            EXPECT_EQ(p, (Rgba{200, 40, 40, 255}));
        } else {
            // Half of white adds about 128 to each channel: red would be 328 and is capped at 255,
            // green goes from 40 to about 168.
            EXPECT_EQ(p.r, 255);
            EXPECT_NEAR(p.g, 40 + 128, 2);
            EXPECT_EQ(p.a, 255);
            EXPECT_NEAR(pixelAt(image, 50, 10).a, 128, 2); // glare alone, at half strength
        }
    }
}

TEST_F(ShaderEffectTest, AntiAliasingKeepsAlphaAndBlurFactorSoftensEdges)
{
    paint(input, [](CGLPrimitives& gl) { fill(gl, QRectF(0, 0, 32, 64), QColor(200, 40, 40)); });
    for (const float blur : {0.f, 0.5f}) {
        const QImage image = run(antiAliasing, input, [&](CShaderEffect& e) {
            e.setUniformFloat("www", 64);
            e.setUniformFloat("hhh", 64);
            e.setUniformFloat("blurFactor", blur);
        });
        EXPECT_EQ(pixelAt(image, 10, 30), (Rgba{200, 40, 40, 255}));
        // The painted half ends between columns 31 and 32, so these two pixels sit on either side
        // of the edge. Blurring may carry red across it, but the alpha must stay 255 inside and 0
        // outside.
        EXPECT_EQ(pixelAt(image, 31, 30).a, 255);
        EXPECT_EQ(pixelAt(image, 32, 30).a, 0);
        if (blur == 0.f)
            EXPECT_EQ(pixelAt(image, 32, 30).r, 0);
        else
            EXPECT_GT(pixelAt(image, 32, 30).r, 20);
    }
}

} // namespace
