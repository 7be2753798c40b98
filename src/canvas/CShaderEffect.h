#pragma once
// One GLSL program of a vertex and a fragment shader read from the built-in resources, with the
// uniform setters the render passes use. The program must be bound for the setters to act.

#include <QString>
#include <qgl.h>

class QGLFunctions;

class CShaderEffect
{
public:
    explicit CShaderEffect(QGLFunctions* glFunctions);
    virtual ~CShaderEffect();
    CShaderEffect(const CShaderEffect&) = delete;
    CShaderEffect& operator=(const CShaderEffect&) = delete;

    // True when a shader failed to compile; the program is linked and usable all the same.
    [[nodiscard]] bool loadShader(const QString& vertexFile, const QString& fragmentFile);
    void unloadShader();

    void bind();
    void release();

    void setUniformTexture(const QString& name, int unit, GLuint texture);
    void setUniformInt(const QString& name, int value);
    void setUniformFloat(const QString& name, float value);
    void setUniformVec4(const QString& name, float x, float y, float z, float w);

    GLuint programId() const { return program; }

private:
    bool compile(GLuint shader, const QByteArray& source, const char* errorFormat);
    int uniformLocation(const QString& name) const;

    QGLFunctions* glFunctions = nullptr;
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
};
