/*
 * Reads two shader sources, compiles and links them into a GL program, and sets that program's
 * uniforms by name. loadShader creates the three GL objects whose ids the other methods share, and
 * unloadShader, which the destructor also calls, deletes them. The usual order is loadShader,
 * bind, the setters, the drawing, then release. The GL context that owns the objects has to be
 * current throughout, destruction included.
 */
#include "CShaderEffect.h"

#include <QFile>
#include <QGLFunctions>
#include <QTextStream>
#include <QtGlobal>

#include <vector>

namespace {

// Sources and info logs pass through buffers of this size, terminating zero included.
constexpr int sourceBufferBytes = 122048;

QByteArray readSource(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The text ends up as Latin-1, so characters outside that set do not survive, and at most
    // 122047 bytes are kept. A file that cannot be opened gives an empty source instead of an
    // error.
    QByteArray source = QTextStream(&file).readAll().toLatin1();
    source.truncate(sourceBufferBytes - 1);
    return source;
}

} // namespace

// Outside any namespace: the resource initialiser is declared where this expands.
static void initShaderResources()
{
    Q_INIT_RESOURCE(shaders);
}

CShaderEffect::CShaderEffect(QGLFunctions* glFunctions) : glFunctions(glFunctions)
{
    initShaderResources();
}

CShaderEffect::~CShaderEffect()
{
    unloadShader();
}

bool CShaderEffect::compile(GLuint shader, const QByteArray& source, const char* errorFormat)
{
    const char* text = source.constData();
    // The null length array tells GL that the text ends at its zero byte, which QByteArray
    // supplies.
    glFunctions->glShaderSource(shader, 1, &text, nullptr);
    glFunctions->glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glFunctions->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    std::vector<char> log(sourceBufferBytes, '\0');
    glFunctions->glGetShaderInfoLog(shader, sourceBufferBytes - 1, nullptr, log.data());
    // errorFormat is used as a printf format and must take exactly one string, the info log.
    qWarning(errorFormat, log.data());
    return false;
}

bool CShaderEffect::loadShader(const QString& vertexFile, const QString& fragmentFile)
{
    const QByteArray vertexSource = readSource(vertexFile);
    const QByteArray fragmentSource = readSource(fragmentFile);
    // The ids are overwritten here, so an effect that is already loaded needs unloadShader first.
    vertexShader = glFunctions->glCreateShader(GL_VERTEX_SHADER);
    fragmentShader = glFunctions->glCreateShader(GL_FRAGMENT_SHADER);
    program = glFunctions->glCreateProgram();
    // Both results are stored before they are combined, so the fragment shader is compiled and its
    // log printed even when the vertex shader has failed.
    const bool vertexCompiled = compile(vertexShader, vertexSource, "VertexShader ERROR: [%s]\n");
    const bool fragmentCompiled =
        compile(fragmentShader, fragmentSource, "FragShader ERROR: [%s]\n");
    glFunctions->glAttachShader(program, vertexShader);
    glFunctions->glAttachShader(program, fragmentShader);
    glFunctions->glLinkProgram(program);
    glFunctions->glUseProgram(program);
    glFunctions->glUseProgram(0);
    return !vertexCompiled || !fragmentCompiled;
}

void CShaderEffect::unloadShader()
{
    // Covers an effect that was never loaded as well as one already unloaded, whose ids are zero
    // again.
    if (!glFunctions || (!program && !vertexShader && !fragmentShader))
        return;
    qDebug("CShaderEffect::unloadShader() 1");
    glFunctions->glDeleteShader(vertexShader);
    qDebug("CShaderEffect::unloadShader() 2");
    glFunctions->glDeleteShader(fragmentShader);
    qDebug("CShaderEffect::unloadShader() 3");
    glFunctions->glDeleteProgram(program);
    program = vertexShader = fragmentShader = 0;
}

void CShaderEffect::bind()
{
    glFunctions->glUseProgram(program);
}

void CShaderEffect::release()
{
    glFunctions->glUseProgram(0);
}

int CShaderEffect::uniformLocation(const QString& name) const
{
    // GL returns -1 for a name the linked program does not use, and the glUniform calls silently
    // ignore that location, so a misspelt name raises no error.
    return glFunctions->glGetUniformLocation(program, name.toUtf8().constData());
}

void CShaderEffect::setUniformTexture(const QString& name, int unit, GLuint texture)
{
    // unit is a plain index, not a GL constant: 1 selects GL_TEXTURE1 here, and the sampler
    // uniform below receives the same 1.
    glFunctions->glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Later fixed-function binds (the blit that runs the program) go to unit 0 again, so that
    // they cannot replace the texture of a second sampler.
    glFunctions->glActiveTexture(GL_TEXTURE0);
    glFunctions->glUniform1i(uniformLocation(name), unit);
}

void CShaderEffect::setUniformInt(const QString& name, int value)
{
    glFunctions->glUniform1i(uniformLocation(name), value);
}

void CShaderEffect::setUniformFloat(const QString& name, float value)
{
    glFunctions->glUniform1f(uniformLocation(name), value);
}

void CShaderEffect::setUniformVec4(const QString& name, float x, float y, float z, float w)
{
    const GLfloat values[4] = {x, y, z, w};
    glFunctions->glUniform4fv(uniformLocation(name), 1, values);
}
