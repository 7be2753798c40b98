#include "panels/CPreviewFileDialog.h"

#include "base/PictureReader.h"
#include "model/CTexture.h"
#include "panels/CTextureWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kPreviewName = QStringLiteral("preview");

QString shippedTexturesFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/textures");
}

QUrl firstLocation(QStandardPaths::StandardLocation location)
{
    const QStringList paths = QStandardPaths::standardLocations(location);
    return paths.isEmpty() ? QUrl() : QUrl::fromLocalFile(paths.first());
}

} // namespace

CPreviewFileDialog::CPreviewFileDialog(QWidget* parent, const QString& caption,
                                       const QString& directory)
    : QFileDialog(parent, caption, directory, tr("Png Image Files (*.png);;All files (*)")),
      m_previewTexture(std::make_unique<CTexture>(kPreviewName))
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setObjectName(QStringLiteral("PreviewFileDialog"));

    m_previewWidget = new CTextureWidget(this);
    m_previewWidget->setObjectName(QStringLiteral("labelPreview"));
    m_previewWidget->setMinimumSize(256, 256);
    auto* column = new QVBoxLayout;
    column->addWidget(m_previewWidget);
    column->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addLayout(column, 1, 3, 1, 1);
    setMinimumSize(900, 500);
    // At the minimum size the wider side bar leaves the file list's date column cut off.
    resize(1100, 560);
    connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDialog::OnCurrentChanged);
    // A typed name selects its file without making it current: preview it as well.
    if (auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(nameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QFileInfo typed(QDir(this->directory().absolutePath()), text);
            if (typed.isFile())
                OnCurrentChanged(typed.absoluteFilePath());
        });

    setHistory({shippedTexturesFolder()});
    QList<QUrl> places;
    for (auto location : {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation,
                          QStandardPaths::HomeLocation})
        places << firstLocation(location);
    places << QUrl::fromLocalFile(QStringLiteral("/"))
           << QUrl::fromLocalFile(shippedTexturesFolder());
    setSidebarUrls(places);
    // The default side bar is too narrow for "Documents" and "Pictures".
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({150, 750});
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

void CPreviewFileDialog::OnCurrentChanged(const QString& path)
{
    // One decoding per highlighted file; anything that is no picture, or too large to be used,
    // empties the preview.
    static_cast<QImage&>(*m_previewTexture) = readPicture(path).image;
    m_previewWidget->setImage(m_previewTexture.get());
    m_previewWidget->update();
}
