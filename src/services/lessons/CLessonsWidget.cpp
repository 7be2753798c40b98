/*
 * Drives the lessons window: a change of the current row finds the lesson by its text, and
 * openLesson() sends it to one of three views by kind. SVG and HTML pages open within the call,
 * while an album is read by a loader thread and comes back later through onAlbumLoaded(). Request
 * numbers tell the awaited album from an overtaken one, since opening another lesson sets the
 * pending number to 0 or to a newer one. The slider is detached from an album before that album is
 * destroyed.
 */
#include "CLessonsWidget.h"

#include "ui_CLessonsWidget.h"

#include "BlueButtonStyle.h"
#include "CContinueLessonWidget.h"
#include "CLessonList.h"
#include "CSliderAlbum.h"
#include "CSliderAlbumLoaderThread.h"
#include "LessonsFolder.h"
#include "services/CWaitingWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kWaitingHeight = 20;
constexpr int kWaitingRise = 80;

// Busy cursor on a window for the length of a scope, with pending non-input events processed
// on entry and exit so that the window shows its new state at once.
class BusyWindow
{
public:
    explicit BusyWindow(QWidget* window) : m_window(window)
    {
        m_window->setCursor(Qt::BusyCursor);
        // User input is held back, but queued calls still run, so an album requested earlier can
        // be delivered inside this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyWindow()
    {
        m_window->setCursor(Qt::ArrowCursor);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget* m_window;
};

QStringList splitWords(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

} // namespace

CLessonsWidget::CLessonsWidget(QWidget* parent, const QString& indexPath)
    : QWidget(parent), m_ui(std::make_unique<Ui::CLessonsWidget>()),
      m_lessons(std::make_unique<CLessonList>())
{
    m_ui->setupUi(this);
    m_ui->lessonLineEdit->installEventFilter(this);
    m_ui->tryButton->setStyleSheet(blueButtonStyle());
    m_waiting = new CWaitingWidget(m_ui->slider);
    m_waiting->setObjectName(QStringLiteral("waiting"));
    m_waiting->setGeometry(500, 160, 120, 31);
    m_waiting->stop();
    m_waiting->hide();

    // A missing or damaged index leaves the list empty.
    (void)m_lessons->load(indexPath.isEmpty() ? lessonsIndexPath() : indexPath);
    qDebug("Lesson's Folder is [%s]", qUtf8Printable(QCoreApplication::applicationDirPath()));
    for (const CLessonEntry& lesson : m_lessons->entries())
        m_ui->lessonsList->addItem(lesson.name());
    // This runs the row-changed slot, which opens the first lesson, so the index and the waiting
    // indicator must be ready by now.
    if (m_ui->lessonsList->count() > 0)
        m_ui->lessonsList->setCurrentRow(0);
    m_ui->lessonLineEdit->setFocus();
}

CLessonsWidget::~CLessonsWidget()
{
    for (const QPointer<CSliderAlbumLoaderThread>& loader : m_loaders)
        if (loader)
            loader->wait();
    // Done in the body, while m_ui still exists, because the slider has to let go of its slide
    // first.
    destroyAlbum();
}

bool CLessonsWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The search field keeps the focus; while it is empty there is no text to move over, so Left
    // and Right go past it to the page buttons' shortcuts.
    if (watched == m_ui->lessonLineEdit && event->type() == QEvent::ShortcutOverride &&
        m_ui->lessonLineEdit->text().isEmpty()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) &&
            key->modifiers() == Qt::NoModifier) {
            // Ignoring the override tells Qt that the field does not claim the key, so it is
            // matched against the shortcuts; returning true keeps the field's own handler from
            // claiming it.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CLessonsWidget::setCurrentLesson(int row)
{
    // A row past the shipped index (the first-run call names a fixed row) opens the first
    // lesson, which is where a new user starts.
    if (row >= m_ui->lessonsList->count() && m_ui->lessonsList->count() > 0)
        row = 0;
    // The count is that of the rows listed now, which a search may have shortened: with 5 rows,
    // row 7 becomes 0. With an empty list nothing is selected.
    m_ui->lessonsList->setCurrentRow(row);
}

void CLessonsWidget::focusSearchField(Qt::FocusReason reason)
{
    m_ui->lessonLineEdit->setFocus(reason);
}

void CLessonsWidget::showUnminimised()
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

// One word of the name that equals or begins with one search word is enough: "draw" finds "How to
// draw?" and "Drawing lines" but not "Redraw". Further search words therefore widen the result.
bool CLessonsWidget::matchesSearch(const QString& name, const QStringList& words) const
{
    QString plain = name.toLower();
    plain.remove(QLatin1Char('?'));
    for (const QString& nameWord : splitWords(plain))
        for (const QString& word : words)
            if (nameWord.compare(word, Qt::CaseInsensitive) == 0 ||
                nameWord.startsWith(word, Qt::CaseInsensitive))
                return true;
    return false;
}

void CLessonsWidget::on_lessonLineEdit_textEdited(const QString& text)
{
    // Refilling the list selects no row, so the lesson on show stays while the user types.
    m_ui->lessonsList->clear();
    QString search = text;
    search.remove(QLatin1Char('?'));
    const bool listAll = search.trimmed().isEmpty();
    const QStringList words = splitWords(search.toLower());
    for (const CLessonEntry& lesson : m_lessons->entries())
        if (listAll || matchesSearch(lesson.name(), words))
            m_ui->lessonsList->addItem(lesson.name());
}

void CLessonsWidget::on_lessonsList_currentRowChanged(int row)
{
    const QListWidgetItem* item = m_ui->lessonsList->item(row);
    // Looked up by text, not by row, because a search hides lessons: row 0 may be the fifth lesson
    // of the index. Where two lessons share a name, the first one opens.
    const CLessonEntry* lesson =
        item && !m_lessons->isEmpty() ? m_lessons->find(item->text()) : nullptr;
    if (lesson) {
        openLesson(*lesson);
        // The event pass that ends openAlbum() may already have delivered the album and written
        // the title with the old name, so the title is built again once the new name is set.
        m_title = lesson->name();
        updateTitle();
    }
    // Takes the focus back from the list, so typing goes on searching after a click.
    m_ui->lessonLineEdit->setFocus();
}

// The list gives an HTML lesson an album path, so "x/x.slide" becomes "x/x.html" here. A kind
// above 2 matches no branch and leaves the view as it is.
void CLessonsWidget::openLesson(const CLessonEntry& lesson)
{
    const int kind = lesson.kindId();
    if (kind <= int(LessonKind::SvgPages))
        openSvgPages(lesson.path());
    else if (kind == int(LessonKind::SlideAlbum))
        openAlbum(lesson.path());
    else if (kind == int(LessonKind::HtmlPage))
        openHtmlPage(
            QString(lesson.path()).replace(QStringLiteral(".slide"), QStringLiteral(".html")));
}

void CLessonsWidget::openSvgPages(const QString& folder)
{
    // An album still loading is no longer wanted.
    m_pendingRequest = 0;
    // If an album was loading, the window stays disabled until that album arrives, is dropped and
    // finishLoading() runs.
    m_ui->lesson->loadPages(folder);
    m_ui->stackedWidget->setCurrentIndex(SvgPage);
    destroyAlbum();
}

void CLessonsWidget::openAlbum(const QString& path)
{
    const BusyWindow busy(this);
    // Comes after the busy guard, whose event pass may just have delivered an earlier album that
    // has to go too.
    destroyAlbum();
    // Stays in force after this method returns; finishLoading() enables the window once the album
    // has arrived.
    setEnabled(false);
    m_ui->slider->setItem(nullptr);
    // An album that turns out empty must not show the previous lesson's picture.
    m_ui->slider->setImage(QImage());
    m_ui->slider->repaint();
    m_waiting->show();
    m_waiting->start();
    auto* loader = new CSliderAlbumLoaderThread(path);
    // If request 2 starts while 1 is loading, the pending number is 2: album 1 arrives with number
    // 1 and is dropped, album 2 is shown.
    const quint64 request = ++m_lastRequest;
    m_pendingRequest = request;
    // Queued to the GUI thread; an album that arrives after the window has gone is freed.
    const QPointer<CLessonsWidget> window(this);
    // The context is the application, not the window: a connection bound to the window would end
    // with it, and nobody would free an album still on its way.
    connect(loader, &CSliderAlbumLoaderThread::onAlbumLoaded, qApp,
            [window, request](CSliderAlbum* album) {
                album->accept();
                if (!window) {
                    delete album;
                    return;
                }
                // onAlbumLoaded() compares this number with the pending one, so it must be set
                // before the call.
                window->m_deliveredRequest = request;
                window->onAlbumLoaded(album);
            });
    // Loaders that have deleted themselves leave null pointers; removing them keeps the list from
    // growing with each album. The new loader is added before it starts, so the destructor can
    // wait for it.
    m_loaders.erase(std::remove_if(m_loaders.begin(), m_loaders.end(),
                                   [](const auto& gone) { return gone.isNull(); }),
                    m_loaders.end());
    m_loaders.emplace_back(loader);
    loader->start();
    m_ui->stackedWidget->setCurrentIndex(AlbumPage);
    centreWaitingIndicator();
}

void CLessonsWidget::openHtmlPage(const QString& path)
{
    const BusyWindow busy(this);
    // No album is awaited from here on, so one that arrives later is dropped.
    m_pendingRequest = 0;
    setEnabled(false);
    m_ui->htmlLesson->clear();
    m_ui->htmlLesson->setOpenExternalLinks(true);
    m_ui->htmlLesson->setSource(QUrl::fromLocalFile(path));
    m_ui->stackedWidget->setCurrentIndex(HtmlPage);
    setEnabled(true);
}

void CLessonsWidget::destroyAlbum()
{
    if (!m_album)
        return;
    m_ui->slider->setItem(nullptr);
    m_album.reset();
}

void CLessonsWidget::finishLoading()
{
    setEnabled(true);
    m_waiting->stop();
    m_waiting->hide();
}

void CLessonsWidget::onAlbumLoaded(CSliderAlbum* album)
{
    // Ownership is taken first, so the early return below frees an unwanted album.
    std::unique_ptr<CSliderAlbum> arrived(album);
    // The pending number 0 means that no album is awaited, so it never counts as a match.
    const bool latest = m_pendingRequest != 0 && m_deliveredRequest == m_pendingRequest;
    if (!latest) {
        // A request overtaken by a later one: its album is dropped, and the window is
        // enabled again unless the later request is an album still on its way.
        if (m_pendingRequest == 0)
            finishLoading();
        return;
    }
    m_pendingRequest = 0;
    destroyAlbum();
    m_album = std::move(arrived);
    m_album->setViewer(m_ui->slider);
    m_album->next();
    finishLoading();
    updateTitle();
}

void CLessonsWidget::nextStep()
{
    on_nextButton_clicked();
}

void CLessonsWidget::on_nextButton_clicked()
{
    // While an album is loading, its page is on show but m_album is null, so the button moves
    // nothing. An HTML page has no steps either.
    const int page = m_ui->stackedWidget->currentIndex();
    if (page == AlbumPage && m_album)
        m_album->next();
    else if (page == SvgPage)
        m_ui->lesson->nextPage();
    updateTitle();
}

void CLessonsWidget::on_priorButton_clicked()
{
    const int page = m_ui->stackedWidget->currentIndex();
    if (page == AlbumPage && m_album)
        m_album->prior();
    else if (page == SvgPage)
        m_ui->lesson->priorPage();
    updateTitle();
}

void CLessonsWidget::on_tryButton_clicked()
{
    // For an HTML lesson the window closes, as there is no next step to return to; the other kinds
    // show the prompt, whose button brings the window back one step further.
    if (m_ui->stackedWidget->currentIndex() == HtmlPage)
        close();
    else
        showContinueLessonPrompt();
}

// Indexes count from 0 and are shown from 1: index 2 of 8 slides reads "Name  3/8". An HTML page,
// or an album still loading, shows the name alone.
void CLessonsWidget::updateTitle()
{
    QString text = m_title;
    const int page = m_ui->stackedWidget->currentIndex();
    if (page == AlbumPage && m_album && m_album->count() == 0)
        text += QStringLiteral("  ") + tr("(this lesson could not be read)");
    else if (page == AlbumPage && m_album)
        text += QStringLiteral("  %1/%2").arg(m_album->currentIndex() + 1).arg(m_album->count());
    else if (page == SvgPage)
        text += QStringLiteral("  %1/%2")
                    .arg(m_ui->lesson->currentPage() + 1)
                    .arg(m_ui->lesson->pageCount());
    // The label is given markup, so the text is escaped; otherwise a "<" in a lesson name could be
    // read as a tag.
    m_ui->label->setText(
        QStringLiteral("<html><body><p><span style=\"font-weight:1000; font-size: 12pt;\">%1"
                       "</span></p></body></html>")
            .arg(text.toHtmlEscaped()));
}

void CLessonsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreWaitingIndicator();
}

// Keeps the width but sets a fixed height, and places the indicator above the middle: in a slider
// of 600 by 400, a width of 120 gives x = 300 - 60 = 240 and y = 200 - 80 = 120.
void CLessonsWidget::centreWaitingIndicator()
{
    const int w = m_waiting->width();
    m_waiting->setGeometry(m_ui->slider->width() / 2 - w / 2,
                           m_ui->slider->height() / 2 - kWaitingRise, w, kWaitingHeight);
}
