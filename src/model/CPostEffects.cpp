/*
 * Turns the settings record into a list of named shader uniforms, compares records and limits
 * their values. uniforms reads the current members as they are, so values from a file must pass
 * through holdToRanges first.
 */
#include "model/CPostEffects.h"

#include "base/NumberRange.h"

namespace {

CPostEffects::Uniform intUniform(const char* name, int value)
{
    CPostEffects::Uniform u;
    u.name = QString::fromLatin1(name);
    u.intValue = value;
    return u;
}

CPostEffects::Uniform floatUniform(const char* name, float value)
{
    CPostEffects::Uniform u;
    u.name = QString::fromLatin1(name);
    u.isFloat = true;
    u.floatValue = value;
    return u;
}

} // namespace

QVector<CPostEffects::Uniform> CPostEffects::uniforms() const
{
    QVector<Uniform> list{intUniform("u_texture0", 0)};
    // The switch is listed even when off, so that a 0 replaces an earlier 1 in the program; the
    // values follow only when on. With exposure alone enabled the list is u_texture0 0, saturation
    // 0, exposure 1, exposureValue, exposureGamma.
    list << intUniform("saturation", m_saturationEnabled ? 1 : 0);
    if (m_saturationEnabled)
        list << floatUniform("saturationValue", m_saturationValue);
    list << intUniform("exposure", m_exposureEnabled ? 1 : 0);
    if (m_exposureEnabled)
        list << floatUniform("exposureValue", m_exposureValue)
             << floatUniform("exposureGamma", m_exposureGamma);
    return list;
}

bool CPostEffects::operator==(const CPostEffects& o) const
{
    // Compares exactly and includes the values of disabled effects, so changing a hidden setting
    // still makes two records differ.
    return m_saturationEnabled == o.m_saturationEnabled &&
           m_saturationValue == o.m_saturationValue && m_exposureEnabled == o.m_exposureEnabled &&
           m_exposureGamma == o.m_exposureGamma && m_exposureValue == o.m_exposureValue &&
           m_glareEnabled == o.m_glareEnabled && m_brightThreshold == o.m_brightThreshold &&
           m_blurAmount == o.m_blurAmount && m_glareMix == o.m_glareMix;
}

void CPostEffects::holdToRanges()
{
    // A fresh record supplies the fallbacks, which keeps them equal to the member defaults.
    const CPostEffects d;
    constexpr NumberRange upToTwo{0.0, 2.0}, unit{0.0, 1.0}, blur{3.0, 200.0};
    m_saturationValue = heldToFloat(m_saturationValue, upToTwo, d.m_saturationValue);
    m_exposureGamma = heldToFloat(m_exposureGamma, upToTwo, d.m_exposureGamma);
    m_exposureValue = heldToFloat(m_exposureValue, upToTwo, d.m_exposureValue);
    m_brightThreshold = heldToFloat(m_brightThreshold, unit, d.m_brightThreshold);
    m_blurAmount = heldToFloat(m_blurAmount, blur, d.m_blurAmount);
    m_glareMix = heldToFloat(m_glareMix, unit, d.m_glareMix);
}
