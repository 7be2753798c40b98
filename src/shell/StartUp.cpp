/*
 * Runs the program from the crash handler's set-up to the end of the event loop. runLumevora fixes
 * the order: identity first, because the place of the settings file depends on it; then the stored
 * scale, because Qt reads it while QApplication is built; then the log, the services and the
 * window. An empty crash folder path switches the crash steps off while the rest goes on.
 */
#include "StartUp.h"

#include "CLayoutMetrics.h"
#include "CRenderWindow.h"
#include "CSplashForm.h"
#include "Logging.h"

#include "canvas/CRenderArea.h"
#include "model/CLumevoraSettings.h"
#include "panels/CToolPanelFactory.h"
#include "services/CGPUSettingsPanel.h"
#include "services/CUpdater.h"
#include "services/CVersionChecker.h"
#include "services/CWhatsNewDialog.h"
#include "services/CrashHandler.h"
#include "tools/CToolFactory.h"
#include "widgets/CMessageBoxTitleRoom.h"
#include "widgets/CNewProjectDialog.h"
#include "widgets/CScreenFit.h"
#include "widgets/CTypedNumberHold.h"
#include "widgets/CWheelGuard.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumevora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.7.2"));
    QCoreApplication::setOrganizationName(QStringLiteral("Dorvane"));
}

// The version is written out in the key, in the text and in setApplicationIdentity, none derived
// from another, so a new release has to change them together.
void recordWhatsNew()
{
    const QString key = QStringLiteral("V_2_7_2");
    const QString lesson = QStringLiteral("Lesson87/Lesson87.html");
    const QString text =
        QCoreApplication::translate(
            "main", "This 2.7.2 version, is the same 2.7.1 version plus new tutorials and online "
                    "documentation. Check it out now what's new in Lumevora 2.7.1 version. ") +
        QStringLiteral("<span style=\"color:#fce94f;\"><b>") +
        QCoreApplication::translate("main", "The Oscar goes to the new ways of create groups") +
        QStringLiteral("</b></span>") +
        QCoreApplication::translate("main", ", but a lot of bugs have been fixed.");
    setWhatsNewInfo(key, lesson, text);
}

// The updater places its progress dialog by the canvas and offers to save a modified drawing
// before an install ends the program.
void connectUpdaterToWindow()
{
    CUpdaterHooks& hooks = CUpdater::hooks();
    // The window is built after this runs, so both hooks read g_renderWindow at each call instead
    // of capturing it; without a window the canvas is null and the save question counts as
    // answered with true.
    hooks.canvas = []() -> QWidget* {
        return g_renderWindow ? g_renderWindow->renderArea() : nullptr;
    };
    hooks.offerToSave = [] {
        return !g_renderWindow || g_renderWindow->offerToSaveBeforeInstalling();
    };
}

// Argument 1, made absolute (it enters the recent list), when it names an existing file.
QString documentArgument(const QStringList& arguments)
{
    // Argument 0 is the program itself.
    if (arguments.size() < 2)
        return QString();
    const QFileInfo file(arguments.at(1));
    return file.exists() && file.isFile() ? file.absoluteFilePath() : QString();
}

} // namespace

QString applyInterfaceScale()
{
    const QString file = CLumevoraSettings::settingsFilePath();
    if (!QFile::exists(file))
        return QString();
    QSettings settings(file, QSettings::IniFormat);
    bool ok = false;
    // A missing key gives 0.0 and text that is no number clears ok; the negated comparison below
    // also turns away NaN.
    const double stored = settings.value(QStringLiteral("uiScale"), 0.0).toDouble(&ok);
    // 0, a negative value or no number at all forces no scale.
    if (!ok || !(stored > 0))
        return QString();
    // Any other scale is held to the page's range: far outside it the window could be neither
    // seen nor used, and nothing inside the program could undo it. Within it, a scale the page
    // does not list (1.1) is used as stored.
    const double scale =
        std::clamp(stored, CGPUSettingsPanel::smallestScale(), CGPUSettingsPanel::largestScale());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 6));
    // The clamp returns an in-range value unchanged, so an exact comparison is enough to tell
    // whether the stored scale was held.
    if (scale == stored)
        return QString();
    return QStringLiteral("applyInterfaceScale() [uiScale %1] is outside %2..%3: %4 is used")
        .arg(stored)
        .arg(CGPUSettingsPanel::smallestScale())
        .arg(CGPUSettingsPanel::largestScale())
        .arg(scale);
}

QString builtInStyleSheet()
{
    QFile file(QStringLiteral(":images/stylesheet.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

void useProgramIdentity()
{
    setApplicationIdentity();
}

void prepareProgramServices()
{
    CLayoutMetrics::createInstance();
    recordWhatsNew();
    CNewProjectDialog::s_versionCheckHook = startVersionCheck;
    connectUpdaterToWindow();
    CToolFactory::install();
    CToolPanelFactory::install();
    // Qt calls the filter installed last first, so CTypedNumberHold sees an event before the other
    // three. A second call of this function would stack a second set of filters.
    qApp->installEventFilter(new CMessageBoxTitleRoom(qApp));
    qApp->installEventFilter(new CScreenFit(qApp));
    qApp->installEventFilter(new CWheelGuard(qApp));
    qApp->installEventFilter(new CTypedNumberHold(qApp));
}

void startVersionCheck()
{
    auto* checker = new CVersionChecker(nullptr);
    // The window is the receiver, so Qt drops the connection if it is destroyed before the answer
    // comes.
    if (g_renderWindow)
        QObject::connect(checker, &CVersionChecker::onVersion, g_renderWindow,
                         &CRenderWindow::onVersion);
}

int runLumevora(int argc, char** argv)
{
    // Crash logs and the dump live in a sub-folder of the temporary folder that only this
    // user may enter: other users can plant no logs or links there.
    const QString crashLogFolder = crashFolder();
    const QString crashDumpPath =
        crashLogFolder.isEmpty() ? QString() : crashLogFolder + QStringLiteral("/fulldump.txt");
    if (!crashLogFolder.isEmpty())
        installCrashHandler(crashLogFolder);

    useProgramIdentity();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // A display scale of 1.25 becomes 1 and 1.5 becomes 2. Like the two attributes above, this has
    // to be set before QApplication is constructed.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const QString scaleNote = applyInterfaceScale();

    QApplication app(argc, argv);

    const QString logPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                            QStringLiteral("/Lumevora_log.txt");
    // The program's own handler is not installed yet, so this goes to Qt's default one; start-up
    // continues and later messages reach standard output alone.
    if (!openLogFile(logPath))
        qDebug("Não foi possível abrir o arquivo de log: %s", logPath.toLocal8Bit().constData());

    const bool crashDetected = !crashLogFolder.isEmpty() && hasCrashLogs(crashLogFolder);
    if (crashDetected) {
        // Clears a dump left by an earlier run, so that what the window is given comes from this
        // merge.
        QFile::remove(crashDumpPath);
        (void)mergeCrashLogs(crashLogFolder, crashDumpPath); // reports its own failures
    }
    // Installed before the scale note is written, so that the note reaches the log too.
    qInstallMessageHandler(logMessageHandler);
    if (!scaleNote.isEmpty())
        qWarning().noquote() << scaleNote;
    prepareProgramServices();
    const QString styleSheet = builtInStyleSheet();
    app.setStyleSheet(styleSheet);

    int result = 0;
    {
        // The inner block destroys the window while the application and the message handler still
        // exist, so messages from its destructor are logged.
        CRenderWindow window(crashDetected, crashDumpPath, nullptr);
        window.setApplicationStyleSheet(styleSheet);
        window.showMaximized();
        window.renderArea()->fitToWindow();
        window.renderArea()->setFocus(Qt::OtherFocusReason);

        const QString document = documentArgument(app.arguments());
        if (!document.isEmpty()) {
            window.renderArea()->loadDrawn(document);
            if (g_splashForm)
                g_splashForm->close();
        }
        result = app.exec();
        // The window was given this path, so the dump stays until the event loop has ended.
        if (!crashDumpPath.isEmpty())
            QFile::remove(crashDumpPath);
    }
    // Restores Qt's default handler before g_logFile, a global, is destroyed at exit.
    qInstallMessageHandler(nullptr);
    Q_UNUSED(result)
    return 0;
}
