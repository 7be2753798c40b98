#pragma once
// One off-screen render target of the canvas (a draw framebuffer, multisampled in the high
// profile, resolved into a texture framebuffer) and every immediate-mode drawing primitive that
// the tools, pens and canvas draw into it with. Coordinates are target pixels, y pointing down.

#include <QColor>
#include <QPolygonF>
#include <QRect>
#include <qgl.h>

#include <functional>
#include <memory>

class CTexture;
class QGLFramebufferObject;
class QGLFunctions;
class QGLWidget;
class QImage;

// The draw and texture framebuffers of a target: the same object for a single-sampled one.
struct CGLFramebuffers
{
    QGLFramebufferObject* draw = nullptr;
    QGLFramebufferObject* texture = nullptr;
};

class CGLPrimitives
{
public:
    // Both framebuffers and the widget stay owned by the caller. Passing the same framebuffer
    // twice makes a single-sampled target; two different ones make a multisampled target that
    // draws with the high-profile settings (the canvas creates separate draw framebuffers exactly
    // when high-profile rendering is on).
    CGLPrimitives(QGLFramebufferObject* drawFbo, QGLFramebufferObject* textureFbo,
                  QGLWidget* widget);
    // A target of that size whose framebuffers make is asked for when the target is first drawn
    // into or read, with the widget's context current; what it makes stays owned by the caller.
    // A target no pass uses then costs no memory for its pixels.
    CGLPrimitives(int width, int height, bool highProfile, std::function<CGLFramebuffers()> make,
                  QGLWidget* widget);
    ~CGLPrimitives();
    CGLPrimitives(const CGLPrimitives&) = delete;
    CGLPrimitives& operator=(const CGLPrimitives&) = delete;

    // The function table of the canvas context most recently given to a target; null before.
    static QGLFunctions* sharedGLFunctions();

    // Render target.
    void bind(bool clear, bool clearToBlack);
    void release(bool resolve, const QRect& region);
    void drawTextureRegion(const QRect& region);
    void blitFrom(float x, float y, CGLPrimitives* source, bool straightAlpha, bool premultiplied);
    void drawToScreen(float x, float y, bool clear, float scale, bool premultiplied);
    QGLFramebufferObject* textureFbo();
    QGLFramebufferObject* drawFbo();
    // The framebuffers exist: the target was drawn into or read since it was made.
    bool hasFramebuffers() const { return m_drawFbo != nullptr; }
    void setTextureFilter(int filter) { textureFilter = filter; }
    QPolygonF maskPolygon() const { return m_maskPolygon; }
    [[nodiscard]] GLuint createTexture(const QImage& image);
    QGLFunctions* functions() const { return glFunctions.get(); }

    // Lines and outlines.
    void drawLine(float x1, float y1, float x2, float y2, float lineWidth, QColor colour);
    void drawStippledLine(float x1, float y1, float x2, float y2, float lineWidth,
                          const QColor& colour);
    void drawStippledRect(float x1, float y1, float x2, float y2, float lineWidth,
                          const QColor& colour);
    void drawCircle(float cx, float cy, float radius, float lineWidth, const QColor& colour,
                    int segments);
    void drawGradientRect(float x, float y, float w, float h, const QColor& bottomColour,
                          const QColor& topColour);
    void drawTiledImage(float x, float y, float w, float h, CTexture* texture);
    void drawTiledImage(float x, float y, float w, float h, GLuint textureId, int tileWidth,
                        int tileHeight);
    void beginSmoothDrawing();
    static void endSmoothDrawing() {}

    // Stencil polygon fills.
    void fillPolygon(const QPolygonF& polygon, const QColor& colour, bool keepMask);
    void endPolygonFill();
    void erasePolygon(const QPolygonF& polygon, const QColor& colour);
    void fillPolygonMasked(const QPolygonF& polygon, const QColor& colour, bool depthClip);

    // Textured stamps.
    void beginStamping(CTexture* texture);
    void beginStampingTexture(GLuint textureId, int textureWidth, int textureHeight);
    void beginStampingBlend(CTexture* texture, bool paint);
    void beginStampingSecondTexture(CTexture* texture);
    void stamp(float x, float y, const QColor& colour, float scale, float angle, bool tinted);
    void eraseStamp(float x, float y, GLuint textureId, const QColor& colour, float scale,
                    float angle);
    void drawStamp(float x, float y, GLuint textureId, int textureWidth, int textureHeight,
                   const QColor& colour, float scale, float angle, bool flipHorizontally,
                   bool flipVertically);
    void drawImageQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                       float y3, GLuint textureId, float opacity);
    void endStamping();

    // Display lists, for callers that draw discs and circles themselves.
    GLuint discList() const { return lists.disc; }
    GLuint circleOutlineList() const { return lists.circleOutline; }

private:
    struct DisplayLists
    {
        GLuint quad = 0;
        GLuint quadFlippedH = 0;
        GLuint quadFlippedV = 0;
        GLuint quadFlippedHV = 0;
        GLuint circle10 = 0;
        GLuint circle30 = 0;
        GLuint disc = 0;
        GLuint circleOutline = 0;
    };

    void setUp();
    void makeFramebuffers();
    void compileDisplayLists();
    void createQuadBuffers();
    void drawThickLine(float x1, float y1, float x2, float y2, float lineWidth,
                       const QColor& colour);
    void setBlend(GLenum srcColour, GLenum dstColour, GLenum srcAlpha, GLenum dstAlpha);
    void enableSmoothing(bool lineSmooth);
    void beginStencilFill(const QRectF& box, bool erasing, bool lineSmooth);
    void scissorToBox(const QRectF& box);
    void buildWindingStencil(const QPolygonF& polygon, bool colourPass);
    void beginStampingId(GLuint textureId, int textureWidth, int textureHeight);
    void drawTexturedQuad(float w, float h);

    std::unique_ptr<QGLFunctions> glFunctions;
    GLuint indexBufferId = 0;
    GLuint vertexBufferId = 0;
    float width = 0;
    float height = 0;
    bool isMaskActive = false;
    bool isMaskKept = false;
    bool highProfile = false;
    int stampWidth = 0;
    int stampHeight = 0;
    QGLFramebufferObject* m_drawFbo = nullptr;
    QGLFramebufferObject* m_textureFbo = nullptr;
    std::function<CGLFramebuffers()> m_makeFramebuffers;
    DisplayLists lists;
    double devicePixelRatio = 1.0;
    int textureFilter = GL_LINEAR;
    QPolygonF m_maskPolygon;
    QGLWidget* widget = nullptr;
};
