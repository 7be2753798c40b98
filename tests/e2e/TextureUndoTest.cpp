// Every way a texture comes into the drawing, done once and taken back by one Ctrl+Z, leaves the
// saved bytes and the canvas's GL textures as they were; done a second time, the texture is
// saved and comes back on reopening. A texture a tool draws with stays through the undo.
#include "DialogWatcher.h"
#include "E2eSupport.h"
#include "ProgramStart.h"

#include "CRenderWindow.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasTools.h"
#include "canvas/ToolId.h"
#include "model/C2DMesh.h"
#include "model/C2DVertex.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CRendererSettingsPanel.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList textureNames(const CDrawn& drawn)
{
    QStringList names;
    for (const CTexture* texture : drawn.textures)
        names << texture->textureName;
    return names;
}

// The GL textures of the document's textures not named in `names`.
std::vector<GLuint> glTexturesBesides(const CDrawn& drawn, const QStringList& names)
{
    std::vector<GLuint> ids;
    for (const CTexture* texture : drawn.textures)
        if (!names.contains(texture->textureName))
            for (GLuint id : {texture->glTextureId, texture->outlineTextureId})
                if (id != 0)
                    ids.push_back(id);
    return ids;
}

bool isGlTexture(CRenderArea& canvas, GLuint id)
{
    canvas.makeCurrent();
    const bool exists = QOpenGLContext::currentContext()->functions()->glIsTexture(id);
    canvas.doneCurrent();
    return exists;
}

// Every textured pen of the drawing draws with the document's texture of its name.
bool pensFindTheirTextures(const CDrawn& drawn)
{
    for (const C2DMesh* mesh : *drawn.meshes())
        for (const C2DVertex* v : mesh->vertices)
            if (v->pen && !v->pen->textureName.isEmpty() &&
                (!v->pen->texture || v->pen->texture != drawn.textureByName(v->pen->textureName)))
                return false;
    return true;
}

struct TextureRow
{
    QString name;
    std::function<void()> prepare; // before the saved state the row starts from
    std::function<void()> act;
};

} // namespace

TEST(TextureUndo, EveryPlaceThatAddsATextureIsTakenBackByOneUndo)
{
    QTemporaryDir folder;
    const QString base = folder.filePath("base.lmv");
    const QString textured = folder.filePath("textured.lmv");
    const QString picture = folder.filePath("picture.png");
    QImage pictureImage(40, 30, QImage::Format_ARGB32);
    pictureImage.fill(Qt::darkCyan);
    ASSERT_TRUE(pictureImage.save(picture));
    // A square grey stamp with soft alpha: a brush texture that needs no warning.
    const QString stamp = folder.filePath("stamp.png");
    QImage stampImage(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            stampImage.setPixelColor(x, y, QColor(128, 128, 128, (x * 8) % 256));
    ASSERT_TRUE(stampImage.save(stamp));

    DialogWatcher watcher;
    watcher.ignore("Lumevora - draw, rig and animate");
    auto window = e2e::startProgram(false);
    CRenderArea* canvas = window->renderArea();
    ASSERT_TRUE(e2e::waitUntil([&] { return canvas->selectionTool() != nullptr; }));
    e2e::closeOtherWindows(*window);
    CDrawn* drawn = canvas->drawn;
    auto press = [&](const char* keys) {
        e2e::pressKeys(window.get(), QKeySequence(keys));
    };
    auto saveAs = [&](const QString& path) {
        watcher.expectFile(path);
        window->onSaveAsDrawingActionTriggered();
        ASSERT_TRUE(e2e::waitUntil([&] { return QFile::exists(path) && !drawn->isModified(); }));
    };

    // The drawing each row starts from holds a triangle; the one it imports also a picture.
    press("Ctrl+1");
    e2e::drawTriangle(canvas, {600, 300}, {800, 320}, {700, 480});
    saveAs(base);
    ASSERT_TRUE(canvas->importImage(picture));
    saveAs(textured);

    auto pictureShape = [&]() -> C2DMesh* {
        for (C2DMesh* mesh : *drawn->meshes())
            if (mesh->tool == canvas->imageRender)
                return mesh;
        return nullptr;
    };
    C2DMeshRender* brush = e2e::toolOfKind(*canvas, ToolKind::Brush);
    ASSERT_TRUE(brush);
    auto* brushPanel = dynamic_cast<CRendererSettingsPanel*>(brush->settingsPanel());
    ASSERT_TRUE(brushPanel);
    // A preset that brings a stamp of its own.
    const QString preset = brush->brushFilePath(QStringLiteral("Own stamp"));
    ASSERT_TRUE(brush->saveBrushPreset(preset));
    {
        QFile file(preset);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        json["texture_name"] = QStringLiteral("own stamp");
        json["texture_data"] = CTexture::imageToPngHex(stampImage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(json).toJson());
    }

    const std::vector<TextureRow> rows = {
        {"image import", nullptr,
         [&] {
             ASSERT_TRUE(canvas->importImage(picture));
         }},
        {"brush texture loaded from a file", nullptr,
         [&] {
             watcher.expectFile(stamp);
             brushPanel->onAddBrushTextureButtonClick(false);
         }},
        {"drawing imported from the File menu", nullptr,
         [&] {
             watcher.expectFile(textured);
             window->onImport();
         }},
        {"library shape inserted", nullptr,
         [&] {
             ASSERT_TRUE(canvas->importDrawn(textured, false, -1, false, false, true));
         }},
        {"library shape merged", nullptr,
         [&] {
             ASSERT_TRUE(canvas->importDrawn(textured, true, 0, true, true, true));
         }},
        {"pasted picture whose texture the drawing no longer has",
         [&] {
             ASSERT_TRUE(canvas->importImage(picture));
             canvas->clearSelection();
             canvas->selectMeshPoints(pictureShape(), false, false, false);
             canvas->copySelection();
             press("Ctrl+Z");
         },
         [&] {
             canvas->pasteSelection();
         }},
    };

    int index = 0;
    for (const TextureRow& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString path = folder.filePath(QStringLiteral("row%1.lmv").arg(index++));
        ASSERT_TRUE(QFile::copy(base, path));
        canvas->loadDrawn(path);
        e2e::closeOtherWindows(*window);
        if (row.prepare)
            row.prepare();
        ASSERT_TRUE(canvas->saveDrawn());
        const QByteArray before = e2e::documentBytes(*drawn);
        const QStringList names = textureNames(*drawn);

        row.act();
        e2e::closeOtherWindows(*window);
        const std::vector<GLuint> added = glTexturesBesides(*drawn, names);
        ASSERT_FALSE(added.empty()) << "the row adds no texture";
        ASSERT_TRUE(drawn->hasCommits());
        press("Ctrl+Z");
        EXPECT_EQ(textureNames(*drawn).join(", ").toStdString(), names.join(", ").toStdString());
        EXPECT_TRUE(e2e::documentBytes(*drawn) == before) << "the saved bytes differ";
        EXPECT_FALSE(drawn->isModified());
        for (GLuint id : added)
            EXPECT_FALSE(isGlTexture(*canvas, id)) << id;

        // A second time, kept: the saved drawing holds the texture and its shapes draw with it.
        row.act();
        e2e::closeOtherWindows(*window);
        const QStringList kept = textureNames(*drawn);
        EXPECT_GT(kept.size(), names.size());
        ASSERT_TRUE(canvas->saveDrawn());
        canvas->loadDrawn(path);
        EXPECT_EQ(textureNames(*drawn).join(", ").toStdString(), kept.join(", ").toStdString());
        EXPECT_TRUE(pensFindTheirTextures(*drawn));
    }

    // A texture a tool draws with is the tool's choice, not a step of the drawing: picked in the
    // grid, it stays through the undo of its import. A preset's stamp the brush no longer uses
    // goes with the step it came in after.
    canvas->loadDrawn(base);
    const QStringList names = textureNames(*drawn);
    ASSERT_TRUE(canvas->importImage(picture));
    ASSERT_TRUE(brush->loadBrushPreset(preset));
    ASSERT_TRUE(brush->pen->texture);
    const QString presetStamp = brush->pen->texture->textureName;
    ASSERT_FALSE(names.contains(presetStamp));
    watcher.expectFile(stamp);
    brushPanel->onAddBrushTextureButtonClick(false);
    CTexture* picked = drawn->textures.back();
    ASSERT_FALSE(names.contains(picked->textureName));
    brushPanel->onTextureSelected(picked, int(drawn->textures.size()) - 1);
    press("Ctrl+Z");
    press("Ctrl+Z");
    EXPECT_FALSE(drawn->hasCommits());
    EXPECT_EQ(drawn->meshes()->size(), 1u);
    EXPECT_TRUE(drawn->containsTexture(picked));
    EXPECT_EQ(brush->pen->texture, picked);
    EXPECT_FALSE(drawn->hasTexture(presetStamp));

    // The selection tool's pen only mirrors the shape it was taken from: the picture goes with
    // the import it came in with, and the pen lets go of it.
    canvas->loadDrawn(base);
    const QByteArray baseBytes = e2e::documentBytes(*drawn);
    C2DMeshRender* selection = e2e::toolOfKind(*canvas, ToolKind::Selection);
    ASSERT_TRUE(selection);
    ASSERT_TRUE(canvas->importImage(picture));
    canvas->clearSelection();
    canvas->selectMeshPoints(pictureShape(), false, false, false);
    canvas->selectionTool()->takePenFromSelection();
    ASSERT_TRUE(selection->pen->texture);
    ASSERT_FALSE(names.contains(selection->pen->texture->textureName));
    press("Ctrl+Z");
    EXPECT_EQ(textureNames(*drawn).join(", ").toStdString(), names.join(", ").toStdString());
    EXPECT_TRUE(e2e::documentBytes(*drawn) == baseBytes) << "the saved bytes differ";
    EXPECT_EQ(selection->pen->texture, nullptr);
    EXPECT_FALSE(selection->defaultBrushTexture &&
                 !drawn->containsTexture(selection->defaultBrushTexture));

    // An SVG import hands its stamp to the brush and the eraser; once they draw with another,
    // undoing the import takes the stamp out with it.
    const QString svg = folder.filePath("square.svg");
    {
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                   "<rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"red\" "
                   "stroke=\"black\" stroke-width=\"4\"/></svg>");
    }
    ASSERT_TRUE(canvas->importSvg(svg, nullptr));
    ASSERT_GT(drawn->textures.size(), size_t(names.size()));
    CTexture* plain = drawn->textureByName(QStringLiteral("brush"));
    for (ToolKind kind : {ToolKind::Brush, ToolKind::Eraser}) {
        auto* panel =
            dynamic_cast<CRendererSettingsPanel*>(e2e::toolOfKind(*canvas, kind)->settingsPanel());
        ASSERT_TRUE(panel);
        panel->onTextureSelected(plain, 0);
    }
    press("Ctrl+Z");
    EXPECT_EQ(textureNames(*drawn).join(", ").toStdString(), names.join(", ").toStdString());
    EXPECT_TRUE(e2e::documentBytes(*drawn) == baseBytes) << "the saved bytes differ";

    EXPECT_TRUE(watcher.allAnswered());
    EXPECT_TRUE(watcher.unexpected().isEmpty()) << watcher.unexpected().join(" | ").toStdString();
}
