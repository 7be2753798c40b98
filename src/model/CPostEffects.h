// The document's post-production settings: saturation, exposure with gamma, and glare (bloom).
// A plain value record; the canvas applies it when it renders.
#pragma once

#include <QString>
#include <QVector>

class CShaderEffect;

class CPostEffects
{
public:
    // One uniform of the effects shader program; an integer unless isFloat.
    struct Uniform
    {
        QString name;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    bool isSaturationEnabled() const { return m_saturationEnabled; }
    void setSaturationEnabled(bool on) { m_saturationEnabled = on; }
    float saturationValue() const { return m_saturationValue; }
    void setSaturationValue(float value) { m_saturationValue = value; }

    bool isExposureEnabled() const { return m_exposureEnabled; }
    void setExposureEnabled(bool on) { m_exposureEnabled = on; }
    float exposureGamma() const { return m_exposureGamma; }
    void setExposureGamma(float gamma) { m_exposureGamma = gamma; }
    float exposureValue() const { return m_exposureValue; }
    void setExposureValue(float value) { m_exposureValue = value; }

    bool isGlareEnabled() const { return m_glareEnabled; }
    void setGlareEnabled(bool on) { m_glareEnabled = on; }
    float brightThreshold() const { return m_brightThreshold; }
    void setBrightThreshold(float threshold) { m_brightThreshold = threshold; }
    float blurAmount() const { return m_blurAmount; }
    void setBlurAmount(float amount) { m_blurAmount = amount; }
    float glareMix() const { return m_glareMix; }
    void setGlareMix(float mix) { m_glareMix = mix; }

    // The values a record has when it is made (and a file reader starts from).
    void resetToDefaults() { *this = CPostEffects(); }
    // Holds every value to the effects panel's range (a NaN takes the default): the readers
    // call it, since a file's value may be anything a double can hold.
    void holdToRanges();

    // The saturation and exposure uniforms in the order they are set; glare is rendered by
    // passes of its own and is not among them.
    QVector<Uniform> uniforms() const;

    // Sets uniforms() on the bound effects program. Defined by the canvas, which owns shaders.
    void applyUniforms(CShaderEffect* shader) const;

    bool operator==(const CPostEffects& o) const;
    bool operator!=(const CPostEffects& o) const { return !(*this == o); }

private:
    bool m_saturationEnabled = false;
    float m_saturationValue = 1.0f;
    bool m_exposureEnabled = false;
    float m_exposureGamma = 1.0f;
    float m_exposureValue = 1.0f;
    bool m_glareEnabled = false;
    float m_brightThreshold = 0.9f;
    float m_blurAmount = 3.0f;
    float m_glareMix = 0.5f;
};
