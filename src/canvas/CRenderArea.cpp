// Life cycle of the canvas: construction, GL initialisation, destruction; the tool registry.
#include "canvas/CRenderArea.h"

#include "base/CLastOpenedProjects.h"
#include "base/ImageHelpers.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CCanvasDrawnHost.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CShaderEffect.h"
#include "canvas/CanvasSettings.h"
#include "canvas/GLTextureUpload.h"
#include "canvas/ICanvasHost.h"
#include "canvas/ICanvasTools.h"
#include "canvas/IToolFactory.h"
#include "canvas/TargetSampling.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CTexture.h"
#include "model/ITextureGpu.h"

#include <QGLFramebufferObject>
#include <QGLFunctions>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtDebug>

#include <algorithm>
#include <climits>

// Builds the canvas widget and everything it owns, and takes it apart again in an order that suits
// the pointers between the parts. The constructor settles what needs no GL: the host, the
// selection meshes and the size of the render targets. initializeGL then makes the GL functions,
// the texture uploader, targets, pictures, document, shaders and tools, where later steps use
// earlier ones. The tables of pictures, shaders and tool members drive the creation, and the first
// two also the deletion. The remaining methods look up or switch tools, request a preview and read
// back a pixel.
CRenderArea* g_renderArea = nullptr;

namespace {
// The host of a canvas without a main window: every operation keeps its inert default.
class CInertCanvasHost : public ICanvasHost
{};

// Texture uploads of the model, in the canvas's context: whoever asks, the context is made
// current first, since the render loop releases it after every frame.
class CCanvasTextureGpu : public ITextureGpu
{
public:
    explicit CCanvasTextureGpu(CRenderArea* canvas) : m_canvas(canvas) {}

    // Goes through the canvas's glFunctions, so it works only between initializeGL and
    // releaseRenderTargets.
    unsigned upload(const QImage& image) override
    {
        m_canvas->makeCurrent();
        return uploadGLTextureBytes(m_canvas->glFunctions, image);
    }

    void release(unsigned textureId) override
    {
        // Without a valid context there is nothing to make current and no texture left to delete,
        // so a late release does nothing.
        if (!m_canvas->context() || !m_canvas->context()->isValid())
            return;
        m_canvas->makeCurrent();
        const GLuint id = textureId;
        glDeleteTextures(1, &id);
    }

private:
    CRenderArea* m_canvas;
};

// Ties a texture member to its name and picture. loadHeadsUpTextures and the destructor both loop
// over the table, so a new entry is loaded and deleted without further code.
struct HeadsUpTextureSpec
{
    CTexture* CRenderArea::*member;
    const char* name;
    const char* resource;
};

const HeadsUpTextureSpec kHeadsUpTextures[] = {
    {&CRenderArea::closeShapeIconTexture, "CloseShapeIco", ":images/closeShapeIco.png"},
    {&CRenderArea::continueShapeIconTexture, "ContinueCreatingShapeIco",
     ":images/continueCreatingShapeIco.png"},
    {&CRenderArea::spotlightTexture, "SpotlightTexture", ":images/spotlight.png"},
    {&CRenderArea::boneAsParentTexture2, "setBoneAsParent2", ":images/setBoneAsParent2.png"},
    {&CRenderArea::boneAsParentTexture1, "setBoneAsParent1", ":images/setBoneAsParent1.png"},
    {&CRenderArea::spotlightOnlyBonesTexture, "SpotlightTextureOnlyBones",
     ":images/spotlightOnlyBones.png"},
    {&CRenderArea::playingTexture1, "playingTexture1", ":images/playingTexture1.png"},
    {&CRenderArea::playingTexture2, "playingTexture2", ":images/playingTexture2.png"},
};

// Names the member that receives a shader and its two source files. createShaders fills the
// members and the destructor deletes them from the same table.
struct ShaderSpec
{
    CShaderEffect* CRenderArea::*member;
    const char* vertexFile;
    const char* fragmentFile;
};

const ShaderSpec kShaders[] = {
    {&CRenderArea::antiAliasShader, ":images/shader.vert", ":images/shader.frag"},
    {&CRenderArea::effectsShader, ":images/effectsShader.vert", ":images/effectsShader.frag"},
    {&CRenderArea::brightShader, ":images/effectsShader.vert", ":images/brightShader.frag"},
    {&CRenderArea::glareBlurShader, ":images/effectsShader.vert", ":images/glareBlurShader.frag"},
    {&CRenderArea::mixShader, ":images/effectsShader.vert", ":images/mixShader.frag"},
};

// The tool members in creation order (the factory returns the tools in this order).
C2DMeshRender* CRenderArea::*const kToolMembers[] = {
    &CRenderArea::cubicRender,         &CRenderArea::brushRender,
    &CRenderArea::selectionRender,     &CRenderArea::freeHandCubicRender,
    &CRenderArea::freeHandBrushRender, &CRenderArea::eraserRender,
    &CRenderArea::bucketFillRender,    &CRenderArea::spatulaRender,
    &CRenderArea::importerRender,      &CRenderArea::dummyRender,
    &CRenderArea::imageRender,         &CRenderArea::stapleRender,
    &CRenderArea::zoomRender,          &CRenderArea::panRender,
    &CRenderArea::bonesRender,
};
// Catches a missing or extra member, but not a wrong order: two swapped entries would compile and
// give each member the other's tool.
static_assert(std::size(kToolMembers) == kToolCount);

} // namespace

// No GL call belongs here; that work waits for initializeGL. The target size must be known before
// then, because createRenderTargets reads it.
CRenderArea::CRenderArea(QWidget* parent, const QGLFormat& format) : QGLWidget(format, parent)
{
    g_renderArea = this;
    setAutoFillBackground(false);
    // Frames are not swapped by Qt after painting, so the painting code has to swap the buffers
    // itself.
    setAutoBufferSwap(false);
    calculateRenderAreaSize();
    layeringIcon = QIcon(":images/layeringIco.png");
    // A parent that is no ICanvasHost, or no parent at all, gives null here. The inert host then
    // takes its place, so mainWindow can be used without a null check.
    mainWindow = dynamic_cast<ICanvasHost*>(parent);
    if (!mainWindow) {
        ownHost = std::make_unique<CInertCanvasHost>();
        mainWindow = ownHost.get();
    }
    mouseButton = -1;
    editionMode = false;
    selectionMesh = std::make_unique<C2DMesh>(nullptr);
    selectionShapeMesh = std::make_unique<C2DMesh>(nullptr);
    activeTool = nullptr;
    setFocusPolicy(Qt::StrongFocus);
    recentProjects = std::make_unique<CLastOpenedProjects>(CLumevoraSettings::settingsFilePath());
    setAcceptDrops(true);
    connect(&boneAsParentTimer, &QTimer::timeout, this, &CRenderArea::onBoneAsParentTimerTimeout);
    qDebug("CRenderArea::CRenderArea() Size found for renderback %dX%d", renderBackSize.width,
           renderBackSize.height);
}

// Takes the parts down in stages, each logged, so the last line of the log shows how far a failing
// shutdown got.
CRenderArea::~CRenderArea()
{
    const auto stage = [](const char* text) {
        qDebug("CRenderArea::~CRenderArea() - finalizing... %s", text);
    };
    stage("1");
    // The first call goes to the host, which must still exist at this point or have been replaced
    // through releaseHost.
    mainWindow->deleteColorPalettes();
    qDebug("CRenderArea::~CRenderArea() - finalizing... 2 [%p]",
           static_cast<void*>(selectionMesh.get()));
    // The document was given a raw pointer to this mesh and is deleted only a little later, so the
    // document's destruction must not reach for the selection.
    selectionMesh->clearVertexList();
    selectionMesh.reset();
    stage("2.1");
    selectionShapeMesh.reset();
    stage("2.2");
    // The document goes before the tools its meshes name.
    delete drawn;
    drawn = nullptr;
    stage("2.2.1");
    for (const auto& spec : kHeadsUpTextures) {
        delete (this->*spec.member);
        this->*spec.member = nullptr;
    }
    delete checkerboardTexture;
    checkerboardTexture = nullptr;
    // Only borrowed from the picture table, whose textures were just deleted, so it is cleared and
    // not deleted.
    currentPlayingTexture = nullptr;
    stage("2.3");
    clearClipboard();
    // Deletes the tools. The tool members, activeTool and the tool lists only point into this
    // container and must not be used from here on.
    ownedTools.clear();
    stage("2.4");
    if (recentProjects) {
        stage("2.5");
        recentProjects.reset();
        stage("2.6");
    }
    stage("2.7");
    // Shaders and targets hold GL objects, which can be given back only while their context is
    // current. The shaders go first because they were handed glFunctions, which
    // releaseRenderTargets deletes.
    if (context() && context()->isValid()) {
        makeCurrent();
        for (const auto& spec : kShaders) {
            delete (this->*spec.member);
            this->*spec.member = nullptr;
        }
        releaseRenderTargets();
        stage("3");
    } else {
        stage("2.7.1 Fim Direto");
    }
    // The uploader stays installed during the deletions above, so textures can still be released
    // through it. It is removed before the member dies, and only if it is this canvas's own, since
    // another canvas may have installed its uploader since.
    if (ITextureGpu::installed() == textureGpu.get())
        ITextureGpu::install(nullptr);
    if (g_renderArea == this)
        g_renderArea = nullptr;
}

// Puts the inert host in the window's place, so later calls, including the one in the destructor,
// no longer reach the window object. An inert host that already exists is kept.
void CRenderArea::releaseHost()
{
    if (!ownHost)
        ownHost = std::make_unique<CInertCanvasHost>();
    mainWindow = ownHost.get();
}

void CRenderArea::calculateRenderAreaSize()
{
    qDebug("CRenderArea::calculateRenderAreaSize() - IN");
    int w = INT_MIN;
    int h = INT_MIN;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        // A screen replaces the one found so far only if it is larger both ways: 2560 x 1440
        // replaces 1920 x 1080, but 1080 x 1920 does not.
        if (geometry.width() > w && geometry.height() > h) {
            w = geometry.width();
            h = geometry.height();
        }
    }
    // Still the starting value, so no screen was listed and a fixed size is used.
    if (w == INT_MIN) {
        w = 1920;
        h = 1980;
    }
    renderBackSize = {w, h};
    qDebug("CRenderArea::calculateRenderAreaSize() - 3 calculated to %d x %d", w, h);
    qDebug("CRenderArea::calculateRenderAreaSize() - OUT");
}

// Makes an empty document at zoom 1 without pan. It does not delete an earlier one, so a caller
// that replaces the document has to do that first. The document's host is made once and reused.
void CRenderArea::createDocument()
{
    if (!drawnHost)
        drawnHost = std::make_unique<CCanvasDrawnHost>(this);
    drawn = new CDrawn(drawnHost.get(), selectionMesh.get());
    mainWindow->documentCreated(drawn);
    panX = panY = 0;
    zoom = 1.0f;
    syncZoomSpinBox();
}

// The order matters: the uploader and the shaders need glFunctions, pictures are uploaded after
// the uploader is installed, and the tool pointers chosen below are set only by createTools.
void CRenderArea::initializeGL()
{
    glFunctions = new QGLFunctions(context());
    textureGpu = std::make_unique<CCanvasTextureGpu>(this);
    ITextureGpu::install(textureGpu.get());
    createRenderTargets();
    loadHeadsUpTextures();
    createDocument();
    createShaders();
    createTools();
    defaultTool = canvasSettings::initialRenderTool() == 100 ? cubicRender : freeHandCubicRender;
    activeTool = toolBeforeEditionMode = cubicRender;
    setMouseTracking(true);
    if (const QGLContext* current = QGLContext::currentContext()) {
        Q_UNUSED(current)
        const auto driverString = [](GLenum name) {
            return reinterpret_cast<const char*>(glGetString(name));
        };
        qDebug("GL_VENDOR  :%s", driverString(GL_VENDOR));
        qDebug("GL_RENDERER:%s", driverString(GL_RENDERER));
        qDebug("GL_VERSION :%s", driverString(GL_VERSION));
        qDebug("GLSL       :%s", driverString(GL_SHADING_LANGUAGE_VERSION));
        // A picture past the card's texture size would upload as nothing and show blank.
        GLint largestTexture = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
        // A failed query leaves 0, which must not become the limit. Otherwise the smaller value
        // wins: a limit of 8192 on a card that reports 4096 drops to 4096.
        if (largestTexture > 0)
            m_largestPictureSide = std::min(m_largestPictureSide, int(largestTexture));
    }
    if (activeTool)
        activeTool->activate();
    mainWindow->createToolButtons();
    if (ownHost)
        selectDefaultTool(); // no window builds the tool buttons, which would select it
    startWithNewDrawing();
    mainWindow->loadColorPalettes();
}

void CRenderArea::createRenderTargets()
{
    const int w = renderBackSize.width;
    const int h = renderBackSize.height;
    const bool highProfile = canvasSettings::isHighProfileRendering();
    // The low profile smooths edges with a shader, where the high profile relies on multisampled
    // targets.
    shaderAntiAliasing = !highProfile;

    QGLFramebufferObjectFormat drawFormat;
    drawFormat.setInternalTextureFormat(GL_RGBA8);
    drawFormat.setAttachment(QGLFramebufferObject::CombinedDepthStencil);
    drawFormat.setMipmap(true);
    GLint driverMaxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &driverMaxSamples);
    const int samples = drawTargetSamples(highProfile, driverMaxSamples);
    if (highProfile && samples == 0)
        qWarning("The GL driver cannot multisample (GL_MAX_SAMPLES %d): the render targets are "
                 "single-sampled",
                 int(driverMaxSamples));
    drawFormat.setSamples(samples);
    QGLFramebufferObjectFormat textureFormat;
    textureFormat.setInternalTextureFormat(GL_RGBA8);
    textureFormat.setAttachment(QGLFramebufferObject::NoAttachment);

    // The pixels of a target are made when a pass first uses it: the glare targets, for one,
    // cost nothing while no drawing has glare (under software GL they live in process memory).
    CGLPrimitives** targets[] = {&outputTarget, &auxTarget,        &brightTarget, &effectsTarget,
                                 &blurTarget,   &layerCacheTarget, &mainTarget};
    for (size_t i = 0; i < std::size(targets); ++i) {
        // Called later, after this method has returned, so sizes and formats are captured by
        // value. The index ties each target to its slot in both framebuffer arrays.
        const auto make = [this, i, w, h, drawFormat, textureFormat] {
            drawFramebuffers[i] = new QGLFramebufferObject(w, h, drawFormat);
            // A single-sampled target draws straight into its texture and needs no resolve.
            textureFramebuffers[i] = drawFormat.samples() > 0
                                         ? new QGLFramebufferObject(w, h, textureFormat)
                                         : drawFramebuffers[i];
            return CGLFramebuffers{drawFramebuffers[i], textureFramebuffers[i]};
        };
        *targets[i] = new CGLPrimitives(w, h, highProfile, make, this);
    }
    currentTarget = outputTarget;
    layerCacheTarget->setTextureFilter(GL_NEAREST);
    mainTarget->setTextureFilter(GL_NEAREST);
}

// Needs the context to be current. The targets go before the framebuffers they draw into, which
// belong to the canvas.
void CRenderArea::releaseRenderTargets()
{
    CGLPrimitives** targets[] = {&outputTarget, &auxTarget,        &brightTarget, &effectsTarget,
                                 &blurTarget,   &layerCacheTarget, &mainTarget};
    for (CGLPrimitives** target : targets) {
        delete *target;
        *target = nullptr;
    }
    currentTarget = nullptr;
    for (size_t i = 0; i < drawFramebuffers.size(); ++i) {
        // A single-sampled target has the same framebuffer in both arrays, and the comparison
        // keeps it from being deleted twice. Slots never used hold null, which delete accepts.
        if (textureFramebuffers[i] != drawFramebuffers[i])
            delete textureFramebuffers[i];
        delete drawFramebuffers[i];
        drawFramebuffers[i] = textureFramebuffers[i] = nullptr;
    }
    delete readBackFbo;
    readBackFbo = nullptr;
    delete glFunctions;
    glFunctions = nullptr;
}

void CRenderArea::loadHeadsUpTextures()
{
    for (const auto& spec : kHeadsUpTextures) {
        auto* texture = new CTexture(QString::fromLatin1(spec.name));
        // A missing picture is only reported. The texture object is still stored, so the member is
        // not null afterwards.
        if (!texture->load(QString::fromLatin1(spec.resource)))
            qWarning("Heads-up picture %s is missing", spec.resource);
        texture->uploadTexture();
        this->*spec.member = texture;
    }
    currentPlayingTexture = playingTexture1;

    checkerboardTexture = new CTexture(QStringLiteral("backgroundForTransparentDrawnTexture"), 256,
                                       256, QImage::Format_ARGB32);
    const QImage cells =
        makeCheckerboardImage(256, 256, 8, 8, QColor(230, 230, 230), QColor(210, 210, 210));
    // The temporary painter ends with this statement, so the drawing is complete before the
    // texture is uploaded.
    QPainter(checkerboardTexture).drawImage(0, 0, cells);
    checkerboardTexture->uploadTexture();
}

void CRenderArea::createShaders()
{
    for (const auto& spec : kShaders) {
        auto* shader = new CShaderEffect(glFunctions);
        // loadShader returns true on failure. The shader object is stored all the same, so its
        // member is set either way.
        if (shader->loadShader(QString::fromLatin1(spec.vertexFile),
                               QString::fromLatin1(spec.fragmentFile)))
            qWarning("Shader %s / %s did not compile", spec.vertexFile, spec.fragmentFile);
        this->*spec.member = shader;
    }
}

// Without an installed factory the canvas gets no tools, which is why other methods test their
// tool pointers. The canvas owns the tools through ownedTools; the members and lists only point to
// them.
void CRenderArea::createTools()
{
    IToolFactory* factory = IToolFactory::installed();
    if (!factory)
        return;
    ownedTools = factory->createTools(this);
    for (size_t i = 0; i < ownedTools.size() && i < kToolCount; ++i) {
        C2DMeshRender* tool = ownedTools[i].get();
        this->*kToolMembers[i] = tool;
        // The comparison works because the member was assigned just above. These two tools are
        // left out of editListeningTools.
        if (tool == dummyRender || tool == imageRender)
            addDocumentTool(tool);
        else
            addTool(tool);
    }
    // Each cast gives null if the tool is absent or does not implement the interface.
    selectionOps = dynamic_cast<ISelectionTool*>(selectionRender);
    bonesOps = dynamic_cast<IBonesTool*>(bonesRender);
    spatulaOps = dynamic_cast<ISpatulaTool*>(spatulaRender);
}

C2DMeshRender* CRenderArea::addTool(C2DMeshRender* tool)
{
    editListeningTools.push_back(tool);
    tools.push_back(tool);
    return tool;
}

C2DMeshRender* CRenderArea::addDocumentTool(C2DMeshRender* tool)
{
    tools.push_back(tool);
    return tool;
}

// The first tool with the id wins; null if there is none.
C2DMeshRender* CRenderArea::toolById(int id) const
{
    for (C2DMeshRender* tool : tools)
        if (tool->toolId == id)
            return tool;
    return nullptr;
}

void CRenderArea::setCurrentTool(C2DMeshRender* tool)
{
    if (!tool)
        return;
    tool->activate(); // finishes the old tool, then makes itself the current one
}

void CRenderArea::selectDefaultTool()
{
    if (!defaultTool)
        return;
    defaultTool->activate();
}

CMeshList* CRenderArea::drawnMeshes() const
{
    return drawn ? drawn->meshes() : nullptr;
}

// Only notes the position and asks for a repaint. Several calls before the next repaint leave just
// the last position.
void CRenderArea::showToolPreviewAt(QPoint pos)
{
    if (!activeTool)
        return;
    previewPos = pos;
    previewPending = true;
    update();
}

// Only the viewport follows the widget. The render targets keep the size found from the screens.
void CRenderArea::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    fitToWindow();
}

// Coordinates are those of the render target, counted from the top. Outside it, or before the
// targets exist, the colour returned is invalid, which callers can test with isValid.
QColor CRenderArea::pixelColorAt(int x, int y)
{
    if (!mainTarget || x < 0 || y < 0 || x >= renderBackSize.width || y >= renderBackSize.height)
        return QColor();
    makeCurrent();
    // The texture framebuffer is single-sampled, which glReadPixels needs: it cannot read from a
    // multisampled one.
    QGLFramebufferObject* fbo = mainTarget->textureFbo();
    fbo->bind();
    // The framebuffer's rows run bottom up; one pixel is all that is read.
    uchar rgba[4] = {0, 0, 0, 0};
    // With a height of 1080, y = 0 reads row 1079, the top of the picture.
    glReadPixels(x, renderBackSize.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    fbo->release();
    return QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}
