// Render target life cycle and the passes that move images between targets and the screen.
#include "CGLPrimitives.h"

#include "GLTextureUpload.h"

#include <QGLFramebufferObject>
#include <QGLFunctions>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>

namespace {

// Borrowed from the instance set up last, which owns it; null when that instance is gone.
QGLFunctions* s_sharedFunctions = nullptr;

// Two triangles that share the diagonal from corner 0 to corner 2.
const GLushort quadIndices[6] = {0, 1, 2, 2, 3, 0};
const GLfloat quadPositions[4][3] = {
    {-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}};
const GLfloat quadTexCoords[4][2] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
constexpr GLsizeiptr positionsBytes = sizeof(quadPositions);
constexpr GLsizeiptr texCoordsBytes = sizeof(quadTexCoords);
// bind() passes the size of the positions as the offset of the texture coordinates: 4 corners of 3
// floats take 48 bytes, then 4 of 2 floats take 32.
static_assert(positionsBytes == 48 && texCoordsBytes == 32, "quad buffer layout");

constexpr double pi = 3.14159265358979323846;

// The unit quad centred on the origin, y up, with each texture axis optionally mirrored.
void compileQuad(GLuint list, bool mirrorU, bool mirrorV)
{
    // Each row holds u, v, x, y. Mirroring replaces u or v by 1 minus itself and leaves the
    // positions alone, so all four variants cover the same area.
    const float corners[4][4] = {
        {0, 0, -0.5f, 0.5f}, {1, 0, 0.5f, 0.5f}, {1, 1, 0.5f, -0.5f}, {0, 1, -0.5f, -0.5f}};
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        glTexCoord2f(mirrorU ? 1 - c[0] : c[0], mirrorV ? 1 - c[1] : c[1]);
        glVertex2f(c[2], c[3]);
    }
    glEnd();
    glEndList();
}

// Rim vertices only: callers wrap them in a fan after their own centre vertex.
void compileUnitCircleRim(GLuint list, int segments)
{
    glNewList(list, GL_COMPILE);
    // The last vertex repeats the first to close the fan, so 10 segments give 11 vertices. The
    // list has no glBegin of its own and is valid only inside the caller's.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * pi * i / segments;
        glVertex2d(std::cos(a), std::sin(a));
    }
    glEndList();
}

// A full turn in 3° steps, 121 vertices with the first repeated. The radius of 0.5 gives a
// diameter of 1, so the disc scales like the unit quad.
void rimOfHalfDisc()
{
    for (int degrees = 0; degrees <= 360; degrees += 3) {
        const double a = degrees * pi / 180;
        glVertex2d(0.5 * std::cos(a), -0.5 * std::sin(a));
    }
}

} // namespace

CGLPrimitives::CGLPrimitives(QGLFramebufferObject* drawFbo, QGLFramebufferObject* textureFbo,
                             QGLWidget* widget)
    : m_drawFbo(drawFbo), m_textureFbo(textureFbo), widget(widget)
{
    // Two different targets mean that drawing goes to one and is resolved into the other; a single
    // target needs no resolve in release(). Both size reads below require a non-null drawFbo.
    highProfile = drawFbo != textureFbo;
    width = drawFbo->width();
    height = drawFbo->height();
    setUp();
}

// The size is given up front because no framebuffer exists yet; the function is kept and called
// when a target is first needed.
CGLPrimitives::CGLPrimitives(int width, int height, bool highProfile,
                             std::function<CGLFramebuffers()> make, QGLWidget* widget)
    : width(float(width)), height(float(height)), highProfile(highProfile),
      m_makeFramebuffers(std::move(make)), widget(widget)
{
    setUp();
}

void CGLPrimitives::setUp()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        devicePixelRatio = screen->devicePixelRatio();
    // The function table comes before the buffers, which are created through it. The widget's
    // context has to be current, as lists and buffers are made in the current one.
    glFunctions = std::make_unique<QGLFunctions>(widget->context());
    s_sharedFunctions = glFunctions.get();

    compileDisplayLists();
    createQuadBuffers();
}

void CGLPrimitives::makeFramebuffers()
{
    // Does nothing once a drawing target exists or when no factory was given, so callers may ask
    // freely before each use.
    if (m_drawFbo || !m_makeFramebuffers)
        return;
    const CGLFramebuffers made = m_makeFramebuffers();
    m_drawFbo = made.draw;
    m_textureFbo = made.texture;
}

QGLFramebufferObject* CGLPrimitives::textureFbo()
{
    makeFramebuffers();
    return m_textureFbo;
}

QGLFramebufferObject* CGLPrimitives::drawFbo()
{
    makeFramebuffers();
    return m_drawFbo;
}

CGLPrimitives::~CGLPrimitives()
{
    // A later instance may have published its own table, which must survive the end of this one.
    if (s_sharedFunctions == glFunctions.get())
        s_sharedFunctions = nullptr;
}

QGLFunctions* CGLPrimitives::sharedGLFunctions()
{
    return s_sharedFunctions;
}

void CGLPrimitives::compileDisplayLists()
{
    // One call reserves eight consecutive names, handed out in the order of the fields of lists.
    const GLuint first = glGenLists(8);
    lists = {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7};
    compileQuad(lists.quad, false, false);
    compileQuad(lists.quadFlippedH, true, false);
    compileQuad(lists.quadFlippedV, false, true);
    compileQuad(lists.quadFlippedHV, true, true);
    compileUnitCircleRim(lists.circle10, 10);
    compileUnitCircleRim(lists.circle30, 30);

    // Unlike the bare rims, this list holds its own centre and glBegin, so it is called on its
    // own.
    glNewList(lists.disc, GL_COMPILE);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(0, 0);
    rimOfHalfDisc();
    glEnd();
    glEndList();

    glNewList(lists.circleOutline, GL_COMPILE);
    glBegin(GL_LINE_STRIP);
    rimOfHalfDisc();
    glEnd();
    glEndList();
}

void CGLPrimitives::createQuadBuffers()
{
    QGLFunctions* gl = glFunctions.get();
    gl->glGenBuffers(1, &vertexBufferId);
    gl->glBindBuffer(GL_ARRAY_BUFFER, vertexBufferId);
    // The 80 bytes are reserved empty, then filled in two parts: positions at 0, texture
    // coordinates at 48.
    gl->glBufferData(GL_ARRAY_BUFFER, positionsBytes + texCoordsBytes, nullptr, GL_STATIC_DRAW);
    gl->glBufferSubData(GL_ARRAY_BUFFER, 0, positionsBytes, quadPositions);
    gl->glBufferSubData(GL_ARRAY_BUFFER, positionsBytes, texCoordsBytes, quadTexCoords);
    gl->glGenBuffers(1, &indexBufferId);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBufferId);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);
    // While a buffer stays bound, GL reads vertex pointers as offsets into it, so both are
    // released until bind() needs them.
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GLuint CGLPrimitives::createTexture(const QImage& image)
{
    return uploadGLTexture(glFunctions.get(), image);
}

void CGLPrimitives::setBlend(GLenum srcColour, GLenum dstColour, GLenum srcAlpha, GLenum dstAlpha)
{
    glFunctions->glBlendFuncSeparate(srcColour, dstColour, srcAlpha, dstAlpha);
}

void CGLPrimitives::bind(bool clear, bool clearToBlack)
{
    makeFramebuffers();
    m_drawFbo->bind();
    // The viewport uses the framebuffer's real pixels and the projection below uses width and
    // height, so drawing coordinates stay the same if the two sizes differ.
    glViewport(0, 0, m_drawFbo->width(), m_drawFbo->height());
    if (clear) {
        const float white = clearToBlack ? 0.f : 1.f;
        // Alpha is cleared to 0 for either colour, so the target starts fully transparent.
        glClearColor(white, white, white, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, which makes y grow downward.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The buffers must be bound before the two pointer calls, which then take their arguments as
    // offsets: 48 for texture coordinates and 0 for positions. stamp() relies on this state until
    // release().
    glFunctions->glBindBuffer(GL_ARRAY_BUFFER, vertexBufferId);
    glFunctions->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBufferId);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(positionsBytes));
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
}

void CGLPrimitives::release(bool resolve, const QRect& region)
{
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFunctions->glBindBuffer(GL_ARRAY_BUFFER, 0);
    glFunctions->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    makeFramebuffers();
    m_drawFbo->release();
    // With a single target the drawing is already in the texture; without resolve, the texture
    // keeps its earlier contents.
    if (!resolve || m_drawFbo == m_textureFbo)
        return;
    // Qt takes the rectangles in target pixels with y down, as the region is given.
    const QRect box = region.isNull() ? QRect(0, 0, int(width), int(height)) : region;
    // The destination comes first. Both rectangles are the same, as GL demands equal sizes when it
    // reads a multisampled source.
    QGLFramebufferObject::blitFramebuffer(m_textureFbo, box, m_drawFbo, box, GL_COLOR_BUFFER_BIT,
                                          GL_LINEAR);
}

void CGLPrimitives::drawTextureRegion(const QRect& region)
{
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    if (highProfile) {
        glEnable(GL_MULTISAMPLE);
        glEnable(GL_POLYGON_SMOOTH);
    }
    // An earlier pass may have chosen another blend equation, which would change the result of the
    // factors below.
    glFunctions->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // The source colour is not multiplied by alpha again, so the texture is treated as
    // premultiplied.
    setBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureFbo()->texture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, textureFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, textureFilter);

    // The quad covers exactly the region's pixels, so the paste lands 1:1.
    const float left = region.left();
    const float top = region.top();
    // QRect::right() is the last column inside, not the edge. A region at 10 with width 20 has
    // right() 29, so the edge is 30; in a target 100 wide, u runs from 0.1 to 0.3.
    const float right = region.right() + 1;
    const float bottom = region.bottom() + 1;
    const float u0 = left / width;
    const float u1 = right / width;
    // Texture v runs upward while the region's y runs downward, hence the subtraction from 1.
    const float v0 = 1 - top / height;
    const float v1 = 1 - bottom / height;
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(left, top);
    glTexCoord2f(u1, v0);
    glVertex2f(right, top);
    glTexCoord2f(u1, v1);
    glVertex2f(right, bottom);
    glTexCoord2f(u0, v1);
    glVertex2f(left, bottom);
    glEnd();
    if (highProfile)
        glDisable(GL_POLYGON_SMOOTH);
}

// The whole texture of a target, upright, its top left at the current origin.
void CGLPrimitives::drawTexturedQuad(float w, float h)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, h);
    glTexCoord2f(0, 1);
    glVertex2f(0, 0);
    glTexCoord2f(1, 1);
    glVertex2f(w, 0);
    glTexCoord2f(1, 0);
    glVertex2f(w, h);
    glEnd();
}

void CGLPrimitives::blitFrom(float x, float y, CGLPrimitives* source, bool straightAlpha,
                             bool premultiplied)
{
    glDisable(GL_LIGHTING);
    // Clears and draws into whichever target is bound at the time, with viewport and projection
    // taken from the source's size rather than this object's.
    glViewport(0, 0, int(source->width), int(source->height));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, source->width, source->height, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glTranslatef(x, y, 0);
    // premultiplied wins when both flags are set. With neither, the blend function already in
    // force is used, so the caller has to have set it.
    if (premultiplied) {
        setBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    } else if (straightAlpha) {
        setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    }
    glEnable(GL_BLEND);
    if (highProfile)
        glEnable(GL_MULTISAMPLE);
    glDisable(GL_POLYGON_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    // Asking through textureFbo() creates the source's framebuffers if nothing has needed them
    // yet.
    QGLFramebufferObject* sourceTexture = source->textureFbo();
    glBindTexture(GL_TEXTURE_2D, sourceTexture->texture());
    drawTexturedQuad(sourceTexture->width(), sourceTexture->height());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void CGLPrimitives::drawToScreen(float x, float y, bool clear, float scale, bool premultiplied)
{
    glDisable(GL_LIGHTING);
    // The viewport counts device pixels and the projection widget units: a widget 800 wide at
    // ratio 2 gets a viewport of 1600 but is still addressed from 0 to 800.
    glViewport(0, 0, int(widget->width() * devicePixelRatio),
               int(widget->height() * devicePixelRatio));
    glClearColor(1, 1, 1, 1);
    if (clear)
        glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, widget->width(), widget->height(), 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glTranslatef(x, y, 0);
    glEnable(GL_BLEND);
    if (highProfile)
        glEnable(GL_MULTISAMPLE);
    glDisable(GL_POLYGON_SMOOTH);
    if (premultiplied)
        setBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    else
        setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    // This call also makes sure that m_textureFbo exists before its size is read below.
    glBindTexture(GL_TEXTURE_2D, textureFbo()->texture());
    // At scale 1 the texture's current filters are kept; any other scale samples between pixels
    // and needs linear ones.
    if (scale != 1.f) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // The scale divides, so a texture 1600 wide at scale 2 is drawn 800 units wide. It must not be
    // zero.
    drawTexturedQuad(m_textureFbo->width() / scale, m_textureFbo->height() / scale);
}
