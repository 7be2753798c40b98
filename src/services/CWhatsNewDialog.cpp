#include "CWhatsNewDialog.h"

#include "CWaitingWidget.h"
#include "lessons/CHtmlLesson.h"
#include "lessons/CSliderAlbum.h"
#include "lessons/CSliderAlbumLoaderThread.h"
#include "lessons/CSliderViewerWidget.h"
#include "lessons/LessonsFolder.h"
#include "model/CLumevoraSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QString g_whatsNewVersionKey;
QString g_whatsNewLessonPath;
QString g_whatsNewText;

namespace {

QHash<QString, bool>* whatsNewFlags()
{
    return CLumevoraSettings::instance ? &CLumevoraSettings::instance->whatsNewFlags : nullptr;
}

// The key's flag; a key the store does not know is taken in as false.
bool whatsNewFlag(const QString& key)
{
    QHash<QString, bool>* flags = whatsNewFlags();
    if (!flags)
        return false;
    if (!flags->contains(key)) {
        flags->insert(key, false);
        return false;
    }
    return flags->value(key);
}

QFrame* panelFrame(int maximumHeight, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setMaximumHeight(maximumHeight);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QHBoxLayout* panelLayout(QFrame* frame)
{
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    return layout;
}

QPushButton* slideButton(const char* objectName, const char* icon, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumWidth(90);
    button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

} // namespace

CWhatsNewDialog::CWhatsNewDialog(QString versionKey, QString lessonPath, QString text,
                                 QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Form>())
{
    buildForm();
    setWhatsNewInfo(versionKey, lessonPath, text);
    setWindowTitle(tr("What's New In Lumevora ") + QCoreApplication::applicationVersion());

    const QString path = lessonsFolder() + QLatin1Char('/') + lessonPath;
    if (lessonPath.endsWith(QLatin1String(".slide"))) {
        m_form->htmlLesson->hide();
        m_form->messageLabel->setText(text);
        tickShowAgainBox();
        showAlbumPage(path);
    } else if (lessonPath.endsWith(QLatin1String(".html"))) {
        m_form->slider->hide();
        m_form->nextSlidButton->hide();
        m_form->priorSlidButton->hide();
        m_form->messageLabel->setText(text);
        tickShowAgainBox();
        showHtmlPage(path);
    }
}

CWhatsNewDialog::~CWhatsNewDialog()
{
    // The viewer lets go of its slide before the album that owns it goes.
    m_form->slider->setItem(nullptr);
    delete m_album;
}

void CWhatsNewDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CWhatsNewDialog"));
    resize(964, 671);
    setWindowTitle(tr("What's New In This Version?"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    QFrame* top = panelFrame(50, this);
    top->setObjectName(QStringLiteral("frame_2"));
    m_form->messageLabel = new QLabel(tr("What's new message"), top);
    m_form->messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_form->messageLabel->setTextFormat(Qt::RichText);
    m_form->messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_form->messageLabel->setWordWrap(true);
    panelLayout(top)->addWidget(m_form->messageLabel);
    layout->addWidget(top);

    m_form->slider = new CSliderViewerWidget(this);
    m_form->slider->setObjectName(QStringLiteral("slider"));
    layout->addWidget(m_form->slider);
    m_form->waiting = new CWaitingWidget(m_form->slider);
    m_form->waiting->setObjectName(QStringLiteral("waiting"));
    m_form->waiting->setGeometry(410, 140, 120, 31);

    m_form->htmlLesson = new CHtmlLesson(this);
    m_form->htmlLesson->setObjectName(QStringLiteral("htmlLesson"));
    QFont lessonFont = m_form->htmlLesson->font();
    lessonFont.setPointSize(12);
    m_form->htmlLesson->setFont(lessonFont);
    layout->addWidget(m_form->htmlLesson);

    QFrame* bottom = panelFrame(35, this);
    bottom->setObjectName(QStringLiteral("frame"));
    bottom->setLayoutDirection(Qt::RightToLeft);
    QHBoxLayout* buttons = panelLayout(bottom);
    m_form->nextSlidButton = slideButton("nextSlidButton", ":/images/setRightIcon.png", bottom);
    m_form->priorSlidButton = slideButton("priorSlidButton", ":/images/setLeftIcon.png", bottom);
    m_form->countLabel = new QLabel(QStringLiteral("1/1"), bottom);
    m_form->countLabel->setObjectName(QStringLiteral("countLabel"));
    m_form->showAgainComboBox =
        new QCheckBox(tr("Show this again next time Lumevvora starts up"), bottom);
    m_form->showAgainComboBox->setObjectName(QStringLiteral("showAgainComboBox"));
    m_form->showAgainComboBox->setLayoutDirection(Qt::LeftToRight);
    buttons->addWidget(m_form->nextSlidButton);
    buttons->addWidget(m_form->priorSlidButton);
    buttons->addWidget(m_form->countLabel);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_form->showAgainComboBox);
    layout->addWidget(bottom);

    QMetaObject::connectSlotsByName(this);
}

void CWhatsNewDialog::tickShowAgainBox()
{
    m_form->showAgainComboBox->setChecked(whatsNewFlag(g_whatsNewVersionKey));
}

void CWhatsNewDialog::showAlbumPage(const QString& path)
{
    auto* loader = new CSliderAlbumLoaderThread(path);
    // Queued to the GUI thread; an album that arrives after the dialog has gone is dropped.
    QPointer<CWhatsNewDialog> dialog(this);
    connect(loader, &CSliderAlbumLoaderThread::onAlbumLoaded, qApp, [dialog](CSliderAlbum* album) {
        album->accept();
        if (dialog)
            dialog->onAlbumLoaded(album);
        else
            delete album;
    });
    loader->start(QThread::InheritPriority);
    m_form->nextSlidButton->setFocus();
    setEnabled(false);
}

void CWhatsNewDialog::showHtmlPage(const QString& path)
{
    m_form->htmlLesson->clear();
    m_form->htmlLesson->setOpenExternalLinks(true);
    m_form->htmlLesson->setSource(QUrl::fromLocalFile(path));
}

void CWhatsNewDialog::onAlbumLoaded(CSliderAlbum* album)
{
    if (m_album) {
        m_form->slider->setItem(nullptr);
        delete m_album;
    }
    m_album = album;
    if (m_album) {
        m_album->setViewer(m_form->slider);
        m_album->next();
    }
    updateCounter();
    setEnabled(true);
    m_form->waiting->stop();
    m_form->waiting->hide();
}

void CWhatsNewDialog::updateCounter()
{
    const int index = m_album ? m_album->currentIndex() : -1;
    const int count = m_album ? m_album->count() : 0;
    m_form->countLabel->setText(QString::asprintf("%d/%d", index + 1, count));
}

void CWhatsNewDialog::on_nextSlidButton_clicked()
{
    if (!m_album)
        return;
    m_album->next();
    updateCounter();
}

void CWhatsNewDialog::on_priorSlidButton_clicked()
{
    if (!m_album)
        return;
    m_album->prior();
    updateCounter();
}

void CWhatsNewDialog::resizeEvent(QResizeEvent*)
{
    const int w = m_form->waiting->width();
    m_form->waiting->setGeometry(width() / 2 - w / 2, height() / 2 - 80, w, 20);
}

void CWhatsNewDialog::closeEvent(QCloseEvent* event)
{
    if (QHash<QString, bool>* flags = whatsNewFlags()) {
        flags->insert(g_whatsNewVersionKey, m_form->showAgainComboBox->isChecked());
        CLumevoraSettings::instance->save();
    }
    event->accept();
}

void setWhatsNewInfo(QString versionKey, QString lessonPath, QString text)
{
    g_whatsNewVersionKey = std::move(versionKey);
    g_whatsNewLessonPath = std::move(lessonPath);
    g_whatsNewText = std::move(text);
}

namespace {

void runWhatsNewDialog(QWidget* parent)
{
    CWhatsNewDialog dialog(g_whatsNewVersionKey, g_whatsNewLessonPath, g_whatsNewText, parent);
    dialog.exec();
}

} // namespace

void showWhatsNewDialog(QWidget* parent, bool force)
{
    if (g_whatsNewVersionKey.isEmpty())
        return;
    if (!force && !whatsNewFlag(g_whatsNewVersionKey))
        return;
    runWhatsNewDialog(parent);
}
