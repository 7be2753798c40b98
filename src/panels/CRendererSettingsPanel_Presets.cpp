// The "Textures" section, the import of a brush texture, the tool's texture choice and the brush
// presets of the top strip.
#include "panels/CRendererSettingsPanel.h"

#include "base/BlankName.h"
#include "base/CDataFolders.h"
#include "base/PictureReader.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "colour/CHSVColorWidget.h"
#include "model/CDrawn.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "model/CTexture.h"
#include "panels/CBrushTextureSelector.h"
#include "panels/CGroupsDialog.h"
#include "panels/CPenSelectionDialog.h"
#include "panels/CPreviewFileDialog.h"
#include "panels/TextureNaming.h"

#include "widgets/UiHelpers.h"
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// Gives the file dialog its starting folder. Without a settings object the result is an empty
// string.
QString lastImageFolder()
{
    return CLumevoraSettings::instance
               ? CDataFolders::nearestExistingFolder(CLumevoraSettings::instance->lastImageFolder())
               : QString();
}

} // namespace

QWidget* CRendererSettingsPanel::buildTexturesPage()
{
    QWidget* page = createSectionPage(90);
    m_textureSelector = new CBrushTextureSelector(page, this);
    addLabeledControl(m_textureSelector, QString(), 310, 80, 0, 0, false, 0);
    // The signal's flag is passed along but has no effect: onAddBrushTextureButtonClick leaves its
    // parameter unnamed.
    connect(m_textureSelector, &CBrushTextureSelector::onAddTextureMenuTriggered, this,
            [this](bool b) { onAddBrushTextureButtonClick(b); });
    return page;
}

// Runs in three stages: choose a file, decode and check it, then change the drawing. The first two
// stages leave the drawing alone, so cancelling or failing there needs no rollback.
void CRendererSettingsPanel::onAddBrushTextureButtonClick(bool)
{
    // The code below uses canvas and drawn without testing them again, so all three links must be
    // checked here.
    if (!m_tool || !m_tool->canvas || !m_tool->canvas->drawn)
        return;
    CPreviewFileDialog dialog(this, tr("Import brush texture"), lastImageFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    CRenderArea* canvas = m_tool->canvas;
    CDrawn* drawn = canvas->drawn;
    // The same limit goes to the reader and into the refusal message, so the user is told the
    // bound that was really applied.
    const int largest = canvas->largestPictureSide();
    PictureRead read = readPicture(file, largest);
    // The folder is stored before the read result is looked at, so even a refused picture decides
    // where the next import dialog opens.
    if (CLumevoraSettings* settings = CLumevoraSettings::instance) {
        settings->setLastImageFolder(QFileInfo(file).absolutePath());
        settings->persist();
    }
    // A file that is no usable picture changes nothing: no texture, no undo step, and a word why.
    if (read.status == PictureStatus::TooLarge) {
        QMessageBox(QMessageBox::Critical, tr("Not this time"),
                    tooLargePictureMessage(file, read.size, largest), QMessageBox::Ok)
            .exec();
        return;
    }
    // Both conditions matter: past this point the image is moved into a texture, so it has to be
    // reported as read and also hold pixels.
    if (read.status != PictureStatus::Read || read.image.isNull()) {
        QMessageBox(QMessageBox::Warning, tr("Import brush texture"),
                    unreadablePictureMessage(file), QMessageBox::Ok)
            .exec();
        return;
    }
    // The unique_ptr owns the texture until release() hands it to addTexture, so leaving early in
    // between would not leak it.
    auto loaded = std::make_unique<CTexture>(uniqueTextureName(*drawn));
    // The cast limits the assignment to the QImage part of the texture, so the name given to the
    // constructor survives.
    static_cast<QImage&>(*loaded) = std::move(read.image);
    // The commit has to come before addTexture, so that it sees the drawing without the new
    // texture.
    canvas->commitDrawn();
    // addTexture runs with the canvas's GL context current. The context is released before the
    // warnings below, because exec() runs an event loop in which other widgets may paint.
    canvas->makeCurrent();
    CTexture* texture = drawn->addTexture(loaded.release());
    canvas->doneCurrent();

    // The texture is already in the drawing here: both warnings are advice and undo nothing. A
    // picture that is neither square nor grey shows them one after the other. The null test covers
    // an addTexture that returns nothing.
    if (texture && !texture->isSquare())
        QMessageBox(QMessageBox::Warning, tr("Be aware!"),
                    tr("Lumevora loves only square textures. Textures with different aspect "
                       "ratios and sizes, can result in some strange artifacts"),
                    QMessageBox::Ok)
            .exec();
    if (texture && texture->hasColoredPixels())
        QMessageBox(QMessageBox::Warning, tr("Be aware!"),
                    tr("Lumevora textures should use only colors in grayscale(full black to full "
                       "white) and with alpha channel. The texture you just loaded, is using "
                       "another color relationship. Maybe is not using grayscale and this can "
                       "bring you some strange effects when using this texture with a brush"),
                    QMessageBox::Ok)
            .exec();
    m_textureSelector->update();
}

// A null texture is a valid choice and means the pen has none.
void CRendererSettingsPanel::onTextureSelected(CTexture* texture, int)
{
    CPen* p = pen();
    if (!p)
        return;
    // The tool's default changes together with the pen, also when the choice is null.
    m_tool->defaultBrushTexture = texture;
    p->texture = texture;
    if (texture) {
        p->textureName = texture->textureName;
        // The tool with the id Pen takes the contour colour; every other tool takes the fill
        // colour.
        const bool cubicPen = m_tool->toolId == toInt(ToolId::Pen);
        p->color = cubicPen ? m_contourColorWidget->color() : m_fillColorWidget->color();
        p->setColor(p->color);
    } else {
        // The name is emptied along with the pointer so that the two agree. The pen's colour stays
        // as it was.
        p->textureName = QString();
    }
    updateExplainWidgets();
}

// Every check on the name comes before brushFilePath turns it into a path, so a rejected name
// never reaches the disk.
void CRendererSettingsPanel::onSaveBrushToFileButtonClick(bool)
{
    if (!m_tool || !pen())
        return;
    // The list serves twice: the dialog offers these names, and the override question below looks
    // the chosen name up in it.
    const QStringList names = m_tool->brushPresetNames();
    CGroupsDialog dialog(tr("Select a name for this brush"), names, false, false, this);
    dialog.setWindowTitle(tr("Save your brush to library"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (isBlankName(dialog.groupName())) {
        tellBlankName(this, blankNameText(dialog.groupName()));
        return;
    }
    const QString name = dialog.groupName();
    // A name is a file name in the tool's preset folder: a separator would reach another folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        QMessageBox::warning(this, tr("Hold on!"),
                             tr("A brush name can't contain the characters / or \\."));
        return;
    }
    if (names.contains(name, Qt::CaseSensitive)) {
        QMessageBox question(QMessageBox::Information, tr("Are you sure?"),
                             tr("This brush already exists. Are you really sure you want to "
                                "override it?"),
                             QMessageBox::Yes | QMessageBox::No);
        // Any answer but Yes leaves the existing preset untouched.
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    QString failure;
    if (!m_tool->saveBrushPreset(m_tool->brushFilePath(name), &failure))
        QMessageBox::warning(this, tr("Wait a minute!"),
                             tr("It was not possible to save the brush '%1'.").arg(name) +
                                 QLatin1Char(' ') + failure);
}

void CRendererSettingsPanel::onLoadBrushToFileButtonClick(bool)
{
    if (!m_tool || !pen())
        return;
    // Without a window the panel's own corner stands in for the groups panel's.
    const QString name = CPenSelectionDialog::choosePreset(m_tool, mapToGlobal(QPoint(0, 0)));
    if (name.isEmpty())
        return;
    // The canvas is optional here, unlike in the texture import: without one the preset is loaded
    // with no context made current. The context is released before a failure message can open.
    CRenderArea* canvas = m_tool->canvas;
    if (canvas)
        canvas->makeCurrent();
    QString failure;
    const bool loaded = m_tool->loadBrushPreset(m_tool->brushFilePath(name), &failure);
    if (canvas)
        canvas->doneCurrent();
    if (!loaded) {
        // The reason is appended if there is one, so the message doesn't end in a stray space.
        const QString text = tr("It was not possible to load the brush '%1'.").arg(name);
        QMessageBox::warning(this, tr("Wait a minute!"),
                             failure.isEmpty() ? text : text + QLatin1Char(' ') + failure);
        return;
    }
    updateExplainWidgets();
}
