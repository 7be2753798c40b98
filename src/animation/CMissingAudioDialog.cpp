/*
 * Builds a rich-text message and a row of buttons, each of which records a choice before it
 * accepts the dialog. The caller reads choice() and selectedPath() once the dialog has ended.
 * Dismissing it without a button leaves the initial values, which read the same as OK: go on
 * without audio, with an empty path.
 */
#include "animation/CMissingAudioDialog.h"

#include "base/CDataFolders.h"

#include "widgets/LineBreaks.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 600;
// The text's width inside the dialog's margins: a path wider than it breaks instead of widening
// the dialog past the screen.
constexpr int kTextRoom = kWidth - 60;

// The label shows rich text, so the path is escaped: a folder named "a<b>" would otherwise be
// taken for markup.
QString boldPath(const QString& path)
{
    return QStringLiteral("<b>%1</b><br><br>").arg(path.toHtmlEscaped());
}

} // namespace

CMissingAudioDialog::CMissingAudioDialog(const QString& missingPath, const QString& candidatePath,
                                         QWidget* parent)
    : QDialog(parent), m_candidatePath(candidatePath), m_missingPath(missingPath)
{
    setWindowTitle(tr("Audio File Not Found"));
    setModal(true);
    resize(kWidth, 250);

    QString text =
        tr("The following audio file could not be found:<br><br>") + boldPath(m_missingPath);
    if (!m_candidatePath.isEmpty())
        text += tr("A possible replacement was found:<br><br>") + boldPath(m_candidatePath) +
                tr("Would you like to use it?");
    else
        text += tr("You may continue without this audio or choose another file.");

    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::RichText);
    // The breaks are measured with the label's own font, so they hold only as long as that font
    // stays.
    m_label->setText(withLineBreaks(text, m_label->font(), kTextRoom, Qt::RichText));
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_choice = ContinueWithoutAudio;
        accept();
    });
    buttons->addWidget(ok);
    // Without a candidate there is no button that could select an empty path.
    if (!m_candidatePath.isEmpty()) {
        auto* acceptThis = new QPushButton(tr("Accept This"), this);
        connect(acceptThis, &QPushButton::clicked, this, &CMissingAudioDialog::onAcceptCandidate);
        buttons->addWidget(acceptThis);
    }
    auto* browse = new QPushButton(tr("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &CMissingAudioDialog::onBrowse);
    buttons->addWidget(browse);
    layout->addLayout(buttons);
    // A dialog takes no height from a text that wraps: a long path's lines would push the
    // buttons over it.
    setMinimumSize(kWidth, layout->totalHeightForWidth(kWidth));
}

CMissingAudioDialog::~CMissingAudioDialog() = default;

QString CMissingAudioDialog::messageText() const
{
    return m_label->text();
}

void CMissingAudioDialog::onAcceptCandidate()
{
    // Choice and path are set before accept(), which ends the dialog and lets the caller read
    // them.
    m_choice = UseCandidate;
    m_selectedPath = m_candidatePath;
    accept();
}

QString CMissingAudioDialog::chooseReplacement()
{
    const QFileInfo missing(m_missingPath);
    // The missing file's path is made absolute first, so a relative one is resolved against the
    // current directory before an existing starting place is sought.
    return QFileDialog::getOpenFileName(
        this, tr("Select Replacement Audio"),
        CDataFolders::nearestExistingStart(
            QFileInfo(missing.absolutePath(), missing.fileName()).filePath()),
        tr("Audio Files (*.wav *.mp3 *.ogg *.flac);;All Files (*)"));
}

void CMissingAudioDialog::onBrowse()
{
    const QString chosen = chooseReplacement();
    // A cancelled chooser returns an empty path: the dialog stays open and the earlier choice
    // stands.
    if (chosen.isEmpty())
        return;
    m_choice = UseBrowsedFile;
    m_selectedPath = chosen;
    accept();
}
