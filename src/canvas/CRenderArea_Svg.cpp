// The SVG import: parse the file, give brush and eraser the "brush3" stamp, then rebuild the
// picture's shapes in the document as one undoable change.
#include "canvas/CRenderArea.h"

#include "canvas/C2DMeshRender.h"
#include "canvas/CSvgImporter.h"
#include "canvas/IToolPanel.h"
#include "canvas/svg/SvgParser.h"
#include "model/CDrawn.h"
#include "model/CDrawnCommit.h"
#include "model/CLumevoraSettings.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

CTexture* brush3Texture(CDrawn* drawn)
{
    if (CTexture* existing = drawn->textureByName("brush3"))
        return existing;
    auto* texture = new CTexture("brush3");
    if (!texture->load(":images/brush3.png")) {
        delete texture;
        return nullptr;
    }
    return drawn->addTexture(texture);
}

void giveTexture(C2DMeshRender* tool, CTexture* texture)
{
    if (!tool)
        return;
    tool->pen->texture = texture;
    tool->pen->textureName = texture ? texture->textureName : QString();
    if (IToolPanel* panel = tool->settingsPanel())
        panel->updateFromPen();
}

// The reader takes any text and finds what tags it can; a file that is not XML at all, or cut
// short, would import as an empty picture, a failure that looked like success.
bool isWellFormedXml(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&device);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

bool CRenderArea::importSvg(const QString& file, bool* hasGradients)
{
    if (hasGradients)
        *hasGradients = false;
    if (!isWellFormedXml(file))
        return false;
    SvgImage* image = SvgParser::parseFromFile(file.toUtf8().constData(), "px", 96.0f);
    if (!image)
        return false;
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setLastSvgFolder(QFileInfo(file).absolutePath());
        settings->save();
    }
    if (!drawn || !cubicRender || !brushRender || !eraserRender) {
        SvgParser::deleteImage(image);
        return true;
    }
    // One snapshot first, so that the import counts as a change and Ctrl+Z removes it, with the
    // stamp it brings when nothing draws with that any more.
    drawn->commitDrawn();
    // Its undo gives the brush and the eraser back the textures they drew with, so that the
    // stamp leaves the drawing with the import.
    drawn->commitStack.back()->restoreOutside = [this, brushName = brushRender->pen->textureName,
                                                 eraserName = eraserRender->pen->textureName] {
        const std::pair<C2DMeshRender*, QString> tools[] = {{brushRender, brushName},
                                                            {eraserRender, eraserName}};
        for (const auto& [tool, name] : tools)
            giveTexture(tool, drawn->textureByName(name));
    };
    makeCurrent();
    if (CTexture* texture = brush3Texture(drawn)) {
        giveTexture(brushRender, texture);
        giveTexture(eraserRender, texture);
        if (activeTool && activeTool->settingsPanel() && activeTool->settingsPanel()->widget())
            activeTool->settingsPanel()->widget()->update();
    }
    CMeshList* meshes = drawn->meshes();
    const int countBefore = meshes ? meshes->count() : 0;
    CSvgImporter importer(drawn, cubicRender, brushRender, eraserRender);
    const bool gradients = importer.import(image);
    SvgParser::deleteImage(image);
    enterAtCurrentFrame(countBefore);
    if (hasGradients)
        *hasGradients = gradients;
    update();
    return true;
}
