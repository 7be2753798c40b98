/*
 * Checks the defaults of a CPostEffects record and the list of uniforms it produces. The list
 * depends on the switches: an adjustment that is off passes only its switch as 0, while one that
 * is on passes 1 followed by its values. Names and order are compared first, so that the values
 * can then be read by index.
 */
#include "model/CPostEffects.h"

#include <gtest/gtest.h>

namespace {

QStringList namesOf(const QVector<CPostEffects::Uniform>& uniforms)
{
    QStringList names;
    for (const auto& u : uniforms)
        names << u.name;
    return names;
}

} // namespace

TEST(PostEffects, DefaultRecordSetsOnlyTheThreeSwitches)
{
    const CPostEffects effects;
    EXPECT_FLOAT_EQ(effects.brightThreshold(), 0.9f);
    EXPECT_FLOAT_EQ(effects.blurAmount(), 3.0f);
    EXPECT_FLOAT_EQ(effects.glareMix(), 0.5f);
    const auto uniforms = effects.uniforms();
    EXPECT_EQ(namesOf(uniforms), QStringList({"u_texture0", "saturation", "exposure"}));
    for (const auto& u : uniforms)
        EXPECT_EQ(u.intValue, 0) << u.name.toStdString();
}

TEST(PostEffects, EnabledAdjustmentsPassTheirValuesInOrder)
{
    CPostEffects effects;
    effects.setSaturationEnabled(true);
    effects.setSaturationValue(1.5f);
    effects.setExposureEnabled(true);
    effects.setExposureValue(2.0f);
    effects.setExposureGamma(0.7f);
    // Glare is switched on as well, yet adds no uniform to the expected list.
    effects.setGlareEnabled(true);
    const auto uniforms = effects.uniforms();
    ASSERT_EQ(namesOf(uniforms), QStringList({"u_texture0", "saturation", "saturationValue",
                                              "exposure", "exposureValue", "exposureGamma"}));
    EXPECT_EQ(uniforms[1].intValue, 1);
    EXPECT_FLOAT_EQ(uniforms[2].floatValue, 1.5f);
    EXPECT_EQ(uniforms[3].intValue, 1);
    EXPECT_FLOAT_EQ(uniforms[4].floatValue, 2.0f);
    EXPECT_FLOAT_EQ(uniforms[5].floatValue, 0.7f);

    effects.resetToDefaults();
    // Equality covers the whole record, so a reset must also undo the glare switch.
    EXPECT_EQ(effects, CPostEffects());
}
