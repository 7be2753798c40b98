// Brush presets (".brush" files per tool id), their sample pictures, and the tool's cursor.
#include "canvas/C2DMeshRender.h"

#include "base/CAtomicFile.h"
#include "base/CDataFolders.h"
#include "base/ImageHelpers.h"
#include "base/WholeFileReader.h"
#include "base/WriteFailure.h"
#include "canvas/CGLPrimitives.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IToolPanel.h"
#include "model/C2DMesh.h"
#include "model/CDrawn.h"
#include "model/CMeshList.h"
#include "model/CPen.h"
#include "model/CTexture.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <qgl.h>

#include <algorithm>
#include <cmath>

namespace {

// Must stay in lower case: presetNamesIn and existingPresetFile lower-case a file's name before
// they compare it with this, so a capital here would match no file.
const QString kPresetExtension = QStringLiteral(".brush");
constexpr int kCursorTextureSize = 28;

// Stores one colour as four keys made of the prefix and a channel letter: "f_" gives f_r, f_g, f_b
// and f_a. readColor builds the same keys, so the two must change together or saved presets lose
// their colours.
void writeColor(QJsonObject& json, const char* prefix, const QColor& color)
{
    const QString p = QLatin1String(prefix);
    json[p + "r"] = color.red();
    json[p + "g"] = color.green();
    json[p + "b"] = color.blue();
    json[p + "a"] = color.alpha();
}

// A channel outside 0..255 is held to it: QColor would make such a colour invalid (black).
// A missing key or one of another type counts as 0.
int readChannel(const QJsonObject& json, const QString& key)
{
    // Read as a double so that a number outside the int range can still be clamped: 300 becomes
    // 255 and -5 becomes 0, each with a warning.
    const double value = json[key].toDouble(0.0);
    const int bounded = int(std::lround(std::clamp(value, 0.0, 255.0)));
    if (bounded != value)
        qWarning("C2DMeshRender::loadBrushPreset() [%s] %g is outside 0..255: %d is used",
                 qPrintable(key), value, bounded);
    return bounded;
}

// Counterpart of writeColor. A preset that lacks all four keys gives black with alpha 0, since
// each missing channel reads as 0, alpha included.
QColor readColor(const QJsonObject& json, const char* prefix)
{
    const QString p = QLatin1String(prefix);
    return QColor::fromRgb(readChannel(json, p + "r"), readChannel(json, p + "g"),
                           readChannel(json, p + "b"), readChannel(json, p + "a"));
}

// A typed preset name becomes part of a path: it may not climb out of the preset folder.
bool isSafePresetName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The file of that preset in folder, whatever the case of its extension; empty when none.
QString existingPresetFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Only the extension may differ in case. For the name "Ink", the file "Ink.BRUSH" passes both
    // tests in the loop, while "ink.brush" passes the lower-case one but fails the exact
    // comparison of its first three characters.
    const QString wanted = (name + kPresetExtension).toLower();
    for (const QString& entry :
         dir.entryList({QStringLiteral("*") + kPresetExtension}, QDir::Files))
        if (entry.toLower() == wanted && entry.left(name.size()) == name)
            return dir.filePath(entry);
    return {};
}

// Cuts the extension off by its length, so "Ink.BRUSH" is listed as "Ink", a name
// existingPresetFile finds again. A folder that does not exist gives an empty list.
QStringList presetNamesIn(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    if (!dir.exists())
        return names;
    for (const QString& entry :
         dir.entryList({QStringLiteral("*") + kPresetExtension}, QDir::Files))
        if (entry.toLower().endsWith(kPresetExtension))
            names.append(entry.left(entry.size() - kPresetExtension.size()));
    return names;
}

} // namespace

// ---- folders and names -----------------------------------------------------------------------

QString C2DMeshRender::brushFolderPath()
{
    // Creates the tool's folder when it is missing. The path is returned in absolute form because
    // saveBrushPreset compares it as text with the folder of its target.
    const QString folder =
        CDataFolders::localDataFolder() + QStringLiteral("/pen/") + QString::number(toolId);
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// Looks in the user's folder first, then among the shipped presets, so an own preset hides a
// shipped one of the same name. When neither has it, the result is where a new preset of that name
// would go, so a returned path does not prove that the file exists. A refused name gives an empty
// path, which saving and loading both turn down.
QString C2DMeshRender::brushFilePath(const QString& name)
{
    if (!isSafePresetName(name))
        return {};
    const QString folder =
        CDataFolders::localDataFolder() + QStringLiteral("/pen/") + QString::number(toolId);
    const QString own = existingPresetFile(folder, name);
    if (!own.isEmpty())
        return own;
    const QString shipped = existingPresetFile(
        CDataFolders::shippedDataFolder() + QStringLiteral("/pen/") + QString::number(toolId),
        name);
    if (!shipped.isEmpty())
        return shipped;
    return folder + QLatin1Char('/') + name + kPresetExtension;
}

// A name present in both folders is listed once, and brushFilePath then picks the user's file for
// it. The duplicate test is case-sensitive although the sorting is not, so "Ink" and "ink" both
// appear.
QStringList C2DMeshRender::brushPresetNames()
{
    QStringList names = presetNamesIn(brushFolderPath());
    const QString shipped =
        CDataFolders::shippedDataFolder() + QStringLiteral("/pen/") + QString::number(toolId);
    for (const QString& name : presetNamesIn(shipped))
        if (!names.contains(name))
            names.append(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

// ---- saving and loading ----------------------------------------------------------------------

bool C2DMeshRender::saveBrushPreset(const QString& path, QString* failure)
{
    // Returns false here without filling failure; only a write that fails below gives a text.
    if (!pen || path.isEmpty())
        return false;
    QJsonObject json = writeBrushPreset(pen.get());
    json[QStringLiteral("sample")] = CTexture::imageToPngHex(generateBrushSample());
    writeColor(json, "f_", contourColor);
    writeColor(json, "b_", fillColor);
    writeColor(json, "p_", pen->color);
    saveToolSettings(&json);

    // Shipped presets are never overwritten: a preset saved under a shipped name goes to the
    // user's own folder.
    QString target = path;
    // A shipped "Ink.brush" is thus saved as "Ink.brush" in the user's folder, and from then on
    // brushFilePath finds that copy first. Only the file name of the given path is kept.
    const QString ownFolder = brushFolderPath();
    if (QFileInfo(path).absoluteDir().absolutePath() != ownFolder)
        target = ownFolder + QLatin1Char('/') + QFileInfo(path).fileName();

    QString reason;
    if (CAtomicFile::write(target, QJsonDocument(json).toJson(QJsonDocument::Indented), &reason))
        return true;
    if (failure)
        *failure = writeFailureText(target, reason);
    return false;
}

bool C2DMeshRender::loadBrushPreset(const QString& path, QString* failure)
{
    if (!pen || path.isEmpty())
        return false;
    const WholeFileRead read = readWholeFile(path, kLargestPresetBytes);
    // Only a file that is too large is explained to the caller. Other read errors and unusable
    // contents return false with failure left as it was.
    if (read.status == WholeFileStatus::TooLarge && failure)
        *failure = read.failure;
    if (read.status != WholeFileStatus::Read)
        return false;
    const QByteArray& bytes = read.bytes;
    // An unreadable preset changes nothing, neither the pen nor its texture.
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
    if (!parsed.isObject() || parsed.object().isEmpty())
        return false;

    // Remembered before readBrushPreset works on the pen, so that the comparison below can tell a
    // texture brought in by the preset from the one the pen already had.
    CTexture* before = pen->texture;
    const QJsonObject json = readBrushPreset(QString::fromUtf8(bytes), pen.get());
    if (json.isEmpty())
        return false;
    contourColor = readColor(json, "f_");
    fillColor = readColor(json, "b_");
    pen->color = readColor(json, "p_");
    loadToolSettings(json);

    if (pen->texture && pen->texture != before && canvas && canvas->drawn) {
        // The document keeps one texture per name; the one taken in is what the pen must use,
        // under the name it was taken in by.
        canvas->makeCurrent();
        // The result is read through on the next line, so takeInTexture has to return a texture.
        // It need not be the object passed in, which is why the pen's pointer is replaced.
        pen->texture = canvas->drawn->takeInTexture(pen->texture);
        pen->textureName = pen->texture->textureName;
    }
    refreshSettingsPanel();
    return true;
}

void C2DMeshRender::showBrushLibrary()
{
    if (!canvas || !canvas->mainWindow)
        return;
    const QString name = canvas->mainWindow->chooseBrushPreset(this);
    if (name.isEmpty())
        return;
    // The context is current for the whole load, including readBrushPreset, which runs before
    // loadBrushPreset makes it current itself. It is released afterwards whether or not the load
    // succeeded.
    canvas->makeCurrent();
    (void)loadBrushPreset(brushFilePath(name));
    canvas->doneCurrent();
}

// ---- sample picture --------------------------------------------------------------------------

QImage C2DMeshRender::generateBrushSample()
{
    // Draws a four-point zigzag with the current pen as a temporary mesh of the document, renders
    // that mesh alone and crops the result. It needs a pen and a canvas, and it ends by rendering
    // the normal frame again.
    pen->resetDynamics();
    // For a brush the zigzag grows with the pen width, so the stroke keeps its proportions; shape
    // tools use a fixed size.
    const float scale = isShapeTool() ? 1.0f : pen->width;
    const float c = 100 * scale, e = 40 * scale, b = 400 * scale, d = 80 * scale, f = 200 * scale,
                g = 40 * scale;

    CMeshList* meshes = canvas->drawnMeshes();
    if (!meshes || !canvas->drawn) {
        canvas->renderFrame();
        return QImage(0, 0, QImage::Format_ARGB32);
    }

    CDrawn* drawn = canvas->drawn;
    const int savedWidth = drawn->width;
    const int savedHeight = drawn->height;
    const int w = canvas->renderBackSize.width;
    const int h = canvas->renderBackSize.height;
    // The document takes the size of the back buffer while the sample is drawn. Every way out
    // after this line has to restore the saved size first, or the drawing would keep the wrong
    // page size.
    drawn->width = w;
    drawn->height = h;
    const float x0 = float(w / 2) - f;
    const float y0 = float(h / 2) - g;

    C2DMesh* mesh = createMesh();
    pen->resetDynamics();
    // With scale 1 and an 800 by 600 buffer, x0 is 200 and y0 is 260, so the points are (200,260),
    // (300,300), (400,260) and (500,300).
    const float xs[] = {x0, x0 + c, x0 + 2 * c, x0 + 3 * c};
    const float ys[] = {y0, y0 + e, y0, y0 + e};
    for (int i = 0; i < 4; ++i) {
        mesh->addVertex(xs[i], ys[i], pen.get(), -1);
        pen->applyDynamics(i == 0 ? nullptr : mesh, false, true);
    }
    mesh->isOpaque = false;
    meshes->append(mesh);

    // The picture has to be taken before deleteMesh, and the mesh pointer must not be used after
    // it.
    const QImage picture = canvas->renderMeshesToImage({mesh});
    canvas->deleteMesh(mesh, false);

    // Shape tools keep a fixed box, in the example above 400 by 120 pixels from (200,220), which
    // leaves room above the points. Other strokes are trimmed to what they painted.
    const QImage cropped = isShapeTool()
                               ? picture.copy(QRect(int(x0), int(y0 - e), int(b), int(d + e)))
                               : cropImageToOpaqueArea(picture);

    drawn->width = savedWidth;
    drawn->height = savedHeight;
    canvas->renderFrame();

    // An invisible stroke (width or alpha 0) has no opaque area: its sample is empty.
    if (cropped.isNull() || cropped.width() <= 0)
        return QImage(0, 0, QImage::Format_ARGB32);
    // The check above also keeps a zero width out of the division in the log line below.
    const QImage sample = scaledToFit(cropped, QSize(kBrushSampleSide, kBrushSampleSide));
    qDebug("Generating new Image %dx%d  %3.2f %d %d", sample.width(), sample.height(),
           double(cropped.height()) / cropped.width(), cropped.height(), cropped.width());
    return sample;
}

// ---- cursor ----------------------------------------------------------------------------------

void C2DMeshRender::updateCursor()
{
    // The cursor is built once and then reused, so a changed cursor image shows only after this
    // member has been reset.
    if (!cursor) {
        QImage* image = cursorImage();
        if (!image || image->isNull())
            return; // the canvas keeps the cursor it has
        const QPoint hot = cursorHotSpot();
        cursor = std::make_unique<QCursor>(QPixmap::fromImage(image->copy()), hot.x(), hot.y());
    }
    if (panel && (panel->isContourDropperArmed() || panel->isFillDropperArmed()))
        canvas->setCursor(panel->dropperCursor());
    else
        canvas->setCursor(*cursor);
}

// Stretches the image to a square whatever its shape, so 64 by 32 also becomes 28 by 28. The GL
// calls need the context to be current already. An early return keeps the previous texture.
void C2DMeshRender::updateCursorTexture()
{
    QImage* image = cursorImage();
    if (!image || image->isNull() || !canvas->currentTarget)
        return;
    const QImage small = image->scaled(kCursorTextureSize, kCursorTextureSize,
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The old texture is freed before its id is overwritten; otherwise nothing could delete it any
    // more.
    if (m_cursorTexture)
        glDeleteTextures(1, &m_cursorTexture);
    m_cursorTexture = canvas->currentTarget->createTexture(small);
}
