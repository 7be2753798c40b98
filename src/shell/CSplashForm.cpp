/*
 * Builds the start screen at fixed pixel positions, switches it between a busy and a ready state,
 * and passes the user's choice on to the canvas or the main window. Widgets listed in
 * m_readyWidgets follow setMessage(), while the recent projects are filled in and shown separately
 * by setLastOpenedProjects(). Closing and Escape both lead to runCloseSteps(), which does its work
 * once and reads two flags, so a slot must change those flags before it calls close(). The form
 * deletes itself after closing, through deleteLater(). The canvas is looked up through
 * g_renderWindow at each use and may be absent.
 */
#include "CSplashForm.h"

#include "CLastProjectLabel.h"
#include "CRenderWindow.h"
#include "StartUp.h"
#include "WebLinks.h"

#include "base/CDataFolders.h"
#include "base/CResolution.h"
#include "canvas/CRenderArea.h"
#include "model/CLumevoraSettings.h"
#include "services/CCrashReporter.h"
#include "services/CWhatsNewDialog.h"
#include "widgets/CNewProjectDialog.h"
#include "widgets/LineBreaks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

// Set by the constructor and cleared by the destructor, so it is null while no start screen
// exists.
CSplashForm* g_splashForm = nullptr;

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 490;
constexpr int kRecentCount = 5;
constexpr int kMiniIconWidth = 16; // ":/images/miniIcon.png"
const char* const kHeadingStyle = "color : orange;";

CRenderArea* canvas()
{
    return g_renderWindow ? g_renderWindow->renderArea() : nullptr;
}

// The file name of path, elided so that it fits beside the mini icon: a longer name would run
// into the links next to the list.
QString fittingFileName(const QLabel* label, const QString& path)
{
    const QFontMetrics metrics = label->fontMetrics();
    // For a label 190 wide and a space of 4 pixels, 190 - 16 - 4 leaves 170 for the name. The
    // label must already have its final geometry when this runs.
    const int room = label->width() - kMiniIconWidth - metrics.horizontalAdvance(QLatin1Char(' '));
    return metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, room);
}

// The icon and the name. The icon stands on the line's bottom, not on the text's base line, so
// that it does not push the text down and cut off its lowest rows (an underscore); the name
// keeps its spaces as typed. The line runs left to right like the list it stands in: a name
// written right to left would otherwise turn its line round, the icon to the right.
QString recentProjectText(const QString& name)
{
    // The label shows rich text, so the name is escaped: a file called a<b.lmv would otherwise be
    // read as the start of a tag.
    return QStringLiteral("<div dir=\"ltr\"><img src=:/images/miniIcon.png "
                          "style=\"vertical-align: bottom\"> "
                          "<span style=\"white-space: pre\">%1</span></div>")
        .arg(name.toHtmlEscaped());
}

} // namespace

CSplashForm::CSplashForm(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
{
    g_splashForm = this;
    setModal(true);
    setObjectName(QStringLiteral("splashForm"));
    setStyleSheet(QStringLiteral("#splashForm {background-color: #262626;}"));
    resize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centres the form on the primary screen, whose origin need not be 0, 0. On a 1920 x 1080
        // screen at the origin the corner lands at 960 - 325 = 635 and 540 - 245 = 295.
        move(s.left() + s.width() / 2 - kWidth / 2, s.top() + s.height() / 2 - kHeight / 2);
    }

    m_captionLabel = addLabel(QStringLiteral("Lumevora - draw, rig and animate"),
                              QRect(10, 20, 460, 20), nullptr);
    m_pictureLabel = addLabel(QString(), QRect(0, 50, 650, 330), nullptr);
    const QPixmap picture(QStringLiteral(":images/splash.png"));
    if (!picture.isNull())
        m_pictureLabel->setPixmap(
            picture.scaled(650, 330, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const QPixmap logo(QStringLiteral(":images/logo.png"));
    // The fallback size keeps the layout when the picture cannot be loaded, as the version text
    // below is placed from this label's geometry.
    const QSize logoSize = logo.isNull() ? QSize(148, 41) : logo.size();
    m_logoLabel = addLabel(QString(), QRect(QPoint(630 - logoSize.width(), 66), logoSize), nullptr);
    m_logoLabel->setPixmap(logo);
    auto* version = new QLabel(QCoreApplication::applicationVersion(), this);
    const int textWidth = version->fontMetrics().horizontalAdvance(version->text());
    const QRect logoRect = m_logoLabel->geometry();
    // The text ends 5 pixels short of the logo's right edge and starts 5 below its bottom. With
    // the fallback size the label spans y 66 to 106, so the version stands at y 111.
    version->setGeometry(logoRect.right() - textWidth - 5, logoRect.bottom() + 5, version->width(),
                         version->fontMetrics().height());

    m_loadingLabel = addLabel(tr("loading..."), QRect(10, 384, 650, 20),
                              "color : white; background-color : transparent;");
    m_newProjectButton = addButton(tr("New Project"), QRect(540, 389, 100, 25));
    m_openProjectButton = addButton(tr("Open Project"), QRect(540, 423, 100, 25));
    m_exitButton = addButton(tr("Exit"), QRect(540, 457, 100, 25));

    // Kept out of m_readyWidgets, as are the labels below: setMessage() does not touch them, and
    // they stay hidden until setLastOpenedProjects() is called.
    m_recentHeading = addLabel(tr("Recent projects:"), QRect(15, 381, 250, 18), kHeadingStyle);
    m_recentHeading->hide();
    for (int i = 0; i < kRecentCount; ++i) {
        auto* label = new CLastProjectLabel(this);
        // The tops are 397, 413, 429, 445 and 461, so the last row ends at 479, inside the form's
        // height of 490. A larger kRecentCount would need more room.
        label->setGeometry(20, 397 + 16 * i, 190, 18);
        label->setTextFormat(Qt::RichText);
        label->setStyleSheet(QStringLiteral("color : cyan;"));
        label->hide();
        connect(label, &CLastProjectLabel::clicked, this, &CSplashForm::onLastProjectsLabelsClick);
        m_recentLabels.push_back(label);
    }

    // This assignment replaces the whole list, so it must come before the headings and links are
    // added. addLink() appends its link itself; labels and buttons have to be listed here by hand.
    m_readyWidgets = {m_newProjectButton, m_openProjectButton, m_exitButton};
    m_readyWidgets.push_back(addLabel(tr("Watch:"), QRect(220, 381, 80, 18), kHeadingStyle));
    CLastProjectLabel* illustration =
        addLink(tr("Illustration Tutorials"), QRect(230, 400, 150, 18));
    CLastProjectLabel* animation = addLink(tr("Animation Tutorials"), QRect(230, 419, 150, 18));
    m_readyWidgets.push_back(addLabel(tr("Open:"), QRect(220, 442, 80, 18), kHeadingStyle));
    CLastProjectLabel* examples = addLink(tr("Examples"), QRect(230, 459, 80, 18));
    m_readyWidgets.push_back(addLabel(tr("Learning:"), QRect(405, 381, 80, 18), kHeadingStyle));
    CLastProjectLabel* lessons = addLink(tr("Lessons"), QRect(415, 400, 80, 18));
    connect(illustration, &CLastProjectLabel::clicked, this, &CSplashForm::onTutorialsLabelClick);
    connect(animation, &CLastProjectLabel::clicked, this,
            &CSplashForm::onAnimationTutorialsLabelClick);
    connect(examples, &CLastProjectLabel::clicked, this, &CSplashForm::onExamplesLabelClick);
    connect(lessons, &CLastProjectLabel::clicked, this, &CSplashForm::onLessonsLabelClick);

    connect(m_newProjectButton, &QPushButton::clicked, this,
            &CSplashForm::onNewProjectButtonClicked);
    connect(m_openProjectButton, &QPushButton::clicked, this,
            &CSplashForm::onOpenProjectButtonClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &CSplashForm::onCloseProjectButtonClicked);
    // Comes last because it hides the widgets in m_readyWidgets: one added afterwards would show
    // during loading.
    setMessage(QString(), true);
}

CSplashForm::~CSplashForm()
{
    // A newer form may have taken over the pointer, so it is cleared only if it still names this
    // one.
    if (g_splashForm == this)
        g_splashForm = nullptr;
}

// Pass nullptr as style to keep the inherited look. The form is the parent and so owns the label.
QLabel* CSplashForm::addLabel(const QString& text, const QRect& geometry, const char* style)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    if (style)
        label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

CLastProjectLabel* CSplashForm::addLink(const QString& text, const QRect& geometry)
{
    auto* link = new CLastProjectLabel(this);
    link->setText(text);
    link->setGeometry(geometry);
    m_readyWidgets.push_back(link);
    return link;
}

QPushButton* CSplashForm::addButton(const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(geometry);
    return button;
}

// The text is ignored; only busy has an effect.
void CSplashForm::setMessage(const QString&, bool busy)
{
    m_loadingLabel->setVisible(busy);
    for (QWidget* widget : m_readyWidgets)
        widget->setVisible(!busy);
    // Lets the new state be painted while startup code holds the thread. User input is left
    // waiting, so a click cannot start a slot in the middle of startup.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Paints the form first, then looks for a crash dump. The report flow starts only if the main
// window exists, has detected a crash and its dump file is on disk.
void CSplashForm::showAndReportCrash()
{
    show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!g_renderWindow || !g_renderWindow->isCrashDetected() ||
        !QFile::exists(g_renderWindow->crashDumpFilePath()))
        return;
    // The application owns the reporter: the upload goes on after the start screen has gone.
    const QString dumpPath = g_renderWindow->crashDumpFilePath();
    auto* reporter = new CCrashReporter(dumpPath, qApp);
    // The reporter is the connection's context object, not the form, so the handler still runs
    // after the form is deleted. The path is captured by value for the same reason. The dump file
    // is removed for either value of ok, which only reaches the log.
    connect(reporter, &CCrashReporter::uploadFinished, reporter,
            [reporter, dumpPath](bool ok, const QString& message) {
                qDebug().noquote()
                    << "[CrashReporter] Finished ok=" << (ok ? "true" : "false") << message;
                reporter->deleteLater();
                QFile::remove(dumpPath);
            });
    // When the flow returns false the reporter is deleted here, and this branch leaves the dump
    // file in place.
    if (!reporter->runCrashReportFlow(nullptr))
        reporter->deleteLater();
}

void CSplashForm::setLastOpenedProjects(QStringList projects)
{
    m_recentHeading->show();
    for (int i = 0; i < kRecentCount; ++i) {
        CLastProjectLabel* label = m_recentLabels[size_t(i)];
        // Missing entries count as empty: with three projects, rows 3 and 4 are cleared and
        // hidden. Entries past the fifth are ignored.
        const QString path = i < projects.size() ? projects.at(i) : QString();
        if (path.isEmpty()) {
            label->setText(QString());
            label->setPath(QString());
            label->hide();
            continue;
        }
        // The shown name may be shortened, so the whole path is kept in the tool tip and in the
        // label's path.
        label->setText(recentProjectText(fittingFileName(label, path)));
        label->setToolTip(wholeToolTip(path));
        label->setPath(path);
        label->show();
    }
}

void CSplashForm::onNewProjectButtonClicked(bool)
{
    // Must precede close(), which runs the close steps and reads this flag.
    m_checkVersionOnClose = false;
    close();
    // The main window is the parent because the form is already closed and due for deletion. From
    // here on the slot uses none of the form's members.
    CNewProjectDialog dialog(g_renderWindow, true);
    dialog.exec();
    // Leaving the dialog without choosing a size keeps the current drawing.
    if (!dialog.hasChosenSize() || !canvas())
        return;
    const QSize size = dialog.chosenSize();
    canvas()->newDrawing(
        CResolution(QStringLiteral("NewResolution"), size.width(), size.height(), 0), Qt::white);
}

void CSplashForm::onOpenProjectButtonClicked(bool)
{
    // Closing comes first, so the close steps run before the canvas is asked to load.
    close();
    if (canvas())
        canvas()->loadDrawn();
}

void CSplashForm::onCloseProjectButtonClicked(bool)
{
    close();
    // exit() tells the event loop to return 0; the call itself returns here normally.
    QCoreApplication::exit(0);
}

void CSplashForm::onLastProjectsLabelsClick(QString path)
{
    close();
    if (canvas())
        canvas()->loadDrawn(path);
}

namespace {

// Opens the address that the settings file gives for this kind of link. If there is none, the
// status bar names the setting to fill in.
void openTutorials(WebLinkKind kind)
{
    const QUrl url = webLinkUrl(CLumevoraSettings::settingsFilePath(), kind);
    if (!url.isEmpty()) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (g_renderWindow)
        g_renderWindow->showStatusMessage(
            CSplashForm::tr("No web address is set for this link (setting \"%1\")")
                .arg(webLinkKey(kind)));
}

} // namespace

void CSplashForm::onTutorialsLabelClick(QString)
{
    // The form stays open after this link, but the flag remains cleared: whichever choice closes
    // it later, the What's New dialog is not shown.
    m_showWhatsNewOnClose = false;
    openTutorials(WebLinkKind::IllustrationTutorials);
}

void CSplashForm::onAnimationTutorialsLabelClick(QString)
{
    m_showWhatsNewOnClose = false;
    openTutorials(WebLinkKind::AnimationTutorials);
}

void CSplashForm::onLessonsLabelClick(QString)
{
    m_showWhatsNewOnClose = false;
    close();
    if (g_renderWindow)
        g_renderWindow->onLumevoraHelpAndLessonsActionTriggered();
}

void CSplashForm::onExamplesLabelClick(QString)
{
    m_showWhatsNewOnClose = false;
    QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Lumevora";
    // The user's own folder under Documents wins; the shipped examples are used only if it does
    // not exist.
    if (!QDir(folder).exists())
        folder = CDataFolders::shippedDataFolder() + "/examples"; // beside the program or installed
    qDebug("Documents folder is [%s]", folder.toLatin1().constData());
    if (!QDir(folder).exists()) {
        QMessageBox box(QMessageBox::Warning, tr("Damn' it!"),
                        tr("Examples folder was not found in your computer. Maybe your "
                           "installation is not feeling very well."),
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open drawn"), folder, tr("Lumevora drawn (*.lmv)"),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty() && QFile::exists(path) && canvas())
        canvas()->loadDrawn(path);
    // Closes last, as the file dialog above has this form as its parent. A cancelled dialog also
    // ends here, with nothing loaded.
    close();
}

void CSplashForm::closeEvent(QCloseEvent* event)
{
    // Only schedules the deletion, so the members can still be used by the steps below.
    deleteLater();
    // QDialog rejects a visible dialog here, which leads into done(). The close steps may
    // therefore have run already when this returns, and m_closeStepsRun turns the call below into
    // a no-op.
    QDialog::closeEvent(event);
    runCloseSteps();
}

void CSplashForm::done(int result)
{
    QDialog::done(result);
    deleteLater();
    runCloseSteps();
}

void CSplashForm::runCloseSteps()
{
    if (m_closeStepsRun)
        return;
    // Set before the steps start, so that a step which leads back here does not run them twice.
    m_closeStepsRun = true;
    if (m_checkVersionOnClose)
        startVersionCheck();
    if (m_showWhatsNewOnClose)
        showWhatsNewDialog(g_renderWindow, false);
}
