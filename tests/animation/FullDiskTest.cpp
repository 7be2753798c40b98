// Saves and exports into a folder where nothing more can be written, because its disk is full or
// because it is read-only: each one tells the user, keeps the file that was there, and leaves the
// open drawing as it was. The folder is a small file system of its own, which takes the right
// to mount; without it the tests are skipped.
#include "DialogWatcher.h"
#include "model/DrawnFixture.h"
#include "support/FakeExportForms.h"

#include "animation/CVideoExportWriter.h"
#include "base/CDataFolders.h"
#include "base/CResolution.h"
#include "canvas/C2DMeshRender.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "canvas/IExportForms.h"
#include "colour/CColorPaletteUIManager.h"
#include "colour/CColorPaletteWidget.h"
#include "model/CLumevoraSettings.h"
#include "model/CPen.h"
#include "tools/CToolFactory.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGLFormat>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Each test runs once under either limit, chosen by GetParam().
enum class Limit
{
    FullDisk,
    ReadOnlyFolder
};

// A small tmpfs mounted on a folder: filled to its last byte, or remounted read-only.
class LimitedFolder
{
public:
    // Mounting on a given path hides what that folder held until the destructor unmounts it. A
    // refused mount is only remembered here, because a constructor cannot skip the test; callers
    // ask isMounted() first.
    explicit LimitedFolder(QString path = QString()) : m_path(std::move(path))
    {
        if (m_path.isEmpty())
            m_path = m_own.path();
        // The mount point has to exist before mount() is called.
        QDir().mkpath(m_path);
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~LimitedFolder()
    {
        // MNT_DETACH lets the unmount succeed even if a file in the folder is still open. It runs
        // before the members are destroyed, so m_own can then remove its directory, which it could
        // not do while that was a mount point.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    LimitedFolder(const LimitedFolder&) = delete;
    LimitedFolder& operator=(const LimitedFolder&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + "/" + name; }

    // `spare` bytes stay free on a full disk: a small file still fits, a drawing does not.
    bool apply(Limit limit, off_t spare = 0)
    {
        // `spare` has no effect on a read-only folder.
        return limit == Limit::FullDisk ? fill(spare) : makeReadOnly();
    }

private:
    // Writes one filler file until no byte fits, then shortens it by `spare`. Files already in the
    // folder keep their content and simply leave less for the filler.
    bool fill(off_t spare)
    {
        const int fd = ::open(QFile::encodeName(filePath("filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::vector<char> block(65536, 'x');
        // Each size is written until a write fails or comes up short, and the next smaller one
        // takes what is left: at most 32 blocks of 64 KiB fit in the 2 MiB, then 4 KiB pieces,
        // then single bytes.
        for (size_t size : {block.size(), size_t(4096), size_t(1)})
            while (::write(fd, block.data(), size) == ssize_t(size)) {
            }
        const off_t filled = ::lseek(fd, 0, SEEK_END);
        // With a spare of 4096, a filler of 2097152 bytes is cut to 2093056. The max() keeps the
        // length from going negative, which ftruncate() refuses, when the filler is smaller than
        // the spare.
        const bool ok = spare == 0 || ::ftruncate(fd, std::max<off_t>(filled - spare, 0)) == 0;
        ::close(fd);
        return ok;
    }

    bool makeReadOnly()
    {
        // A remount takes only the target and the flags, so source and type may be null. Linux
        // refuses it while a file there is open for writing, so saves must have closed their files
        // before apply(). Files already present stay readable for the later comparisons.
        return ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    QTemporaryDir m_own;
    QString m_path;
    bool m_mounted = false;
};

// A file that cannot be opened reads as empty, so a comparison proves that a file was kept only if
// the expected bytes are not empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For use before the limit is applied: QFile buffers, so a small write can count as complete
// before it has reached the disk.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Becomes the suffix of the test names, where GoogleTest accepts only letters, digits and
// underscores.
const char* limitName(Limit limit)
{
    return limit == Limit::FullDisk ? "FullDisk" : "ReadOnlyFolder";
}

// Whether a report passes on what the system said of a write under the limit: no space left,
// or a file or file system that takes no writing.
bool namesTheCause(const QString& text, Limit limit)
{
    // This is the system's untranslated text for ENOSPC, so the check depends on messages being in
    // English.
    if (limit == Limit::FullDisk)
        return text.contains("No space left on device");
    return text.contains("not writable") || text.contains("Read-only file system");
}

// A macro because GTEST_SKIP() returns from the function it stands in, which has to be the test
// itself. The semicolon at the call ends the statement.
#define MOUNT_OR_SKIP(folder)                                                                      \
    if (!(folder).isMounted())                                                                     \
    GTEST_SKIP() << "mounting a small file system needs root"

class FullDisk : public ::testing::TestWithParam<Limit>
{};

} // namespace

TEST_P(FullDisk, DocumentSaveFailsInWordsAndKeepsTheOldFileAndTheDrawing)
{
    LimitedFolder folder;
    MOUNT_OR_SKIP(folder);
    const QString path = folder.filePath("drawing.lmv");
    DrawnFixture old;
    old.addShape({{1, 1}, {5, 5}});
    old.drawn->filePath = path;
    // The earlier file is saved while the folder still takes writing; the same path then goes to a
    // second, different drawing whose save must fail.
    ASSERT_TRUE(old.drawn->save());
    const QByteArray oldBytes = bytesOf(path);

    DrawnFixture f;
    f.addShape({{10, 10}, {50, 10}, {50, 40}});
    f.addShape({{0, 0}, {9, 9}});
    f.drawn->commitDrawn();
    f.drawn->filePath = path;
    ASSERT_TRUE(folder.apply(GetParam()));

    EXPECT_FALSE(f.drawn->save());
    EXPECT_TRUE(f.drawn->lastError().contains("could not be written"))
        << f.drawn->lastError().toStdString();
    EXPECT_TRUE(namesTheCause(f.drawn->lastError(), GetParam()))
        << f.drawn->lastError().toStdString();
    // Holds only if a failed save never truncates or replaces the old file before the new content
    // is completely written.
    EXPECT_EQ(bytesOf(path), oldBytes);
    EXPECT_EQ(f.meshCount(), 2);
    EXPECT_TRUE(f.drawn->isModified()) << "exit must still ask to save";
}

// A new file, written where 4 KiB are left or where nothing may be written, says the system's
// reason too, as an overwrite does, and leaves no file behind.
TEST_P(FullDisk, ANewDocumentThatCannotBeWrittenNamesTheSystemsReason)
{
    LimitedFolder folder;
    MOUNT_OR_SKIP(folder);
    // The limit comes first here, since there is no earlier file to prepare. The 4 KiB left let a
    // write begin, so on a full disk the failure can come partway through the 200 shapes rather
    // than at the first byte.
    ASSERT_TRUE(folder.apply(GetParam(), 4096));
    DrawnFixture f;
    for (int i = 0; i < 200; ++i)
        f.addShape({{float(i), 1}, {50, float(i)}, {float(i), 40}});
    f.drawn->commitDrawn();
    f.drawn->filePath = folder.filePath("new.lmv");

    EXPECT_FALSE(f.drawn->saveAs());
    EXPECT_TRUE(namesTheCause(f.drawn->lastError(), GetParam()))
        << f.drawn->lastError().toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("new.lmv")));
    EXPECT_TRUE(f.drawn->isModified());
}

namespace {

// The main window's part in an export: the video file writer.
class ExportHost : public QWidget, public ICanvasHost
{
public:
    // The AVI export gets the real file writer, so it meets the limit in the folder itself.
    std::unique_ptr<IVideoFrameSink> createVideoSink(const CVideoSinkParams& params) override
    {
        return std::make_unique<CVideoExportWriter>(params);
    }
};

struct CanvasExport
{
    const char* name;
    // Has to be exactly the name the export writes, because the earlier bytes are put there and
    // compared afterwards; for the sequence "walk" that is its first frame, walk000000.png.
    QString file; // in the limited folder
    const char* message;
    std::function<void(CRenderArea&, const QString& folder)> run;
};

} // namespace

TEST_P(FullDisk, SaveAndEveryExportWarnAndKeepTheOldFileAndTheDrawing)
{
    LimitedFolder folder;
    MOUNT_OR_SKIP(folder);
    CToolFactory::install();
    ExportHost host;
    host.resize(400, 300);
    // The host is the parent and deletes the canvas, so there is no delete here.
    auto* canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
    canvas->setGeometry(0, 0, 400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    canvas->newDrawing(CResolution(QString(), 64, 48, 0), QColor(200, 30, 30));
    canvas->drawn->frameStart = 0;
    canvas->drawn->frameEnd = 2;
    const int meshes = int(canvas->drawn->meshes()->count());

    FakeDrawingForm drawing;
    drawing.background = Qt::white;
    FakeAnimationForm animation;
    animation.codec = CVideoExportWriter::Mjpg;
    animation.quality = 90;
    // The lambdas hold `drawing` and `animation` by reference, so both forms must outlive this
    // list.
    const std::vector<CanvasExport> exports = {
        {"document", "drawing.lmv", "could not be written",
         [&](CRenderArea& c, const QString& dir) {
             c.drawn->filePath = dir + "/drawing.lmv";
             EXPECT_FALSE(c.saveDrawn());
         }},
        {"PNG image", "page.png", "could not be written",
         [&](CRenderArea& c, const QString& dir) {
             c.exportDrawing(dir + "/page.png", &drawing);
         }},
        {"PNG sequence", "walk000000.png", "could not be written",
         [&](CRenderArea& c, const QString& dir) {
             c.exportPngSequence("walk", dir, &animation);
         }},
        {"sprite sheet", "sheet.png", "could not be written",
         [&](CRenderArea& c, const QString& dir) {
             c.exportSpriteSheet(2, dir + "/sheet.png", &animation);
         }},
        {"AVI video", "film.avi", "could not be written",
         [&](CRenderArea& c, const QString& dir) {
             c.exportAviVideo(dir + "/film.avi", &animation);
         }},
    };
    // Each old file contains its own row's name, such as "earlier PNG image" in page.png, so a
    // file overwritten by another export would show too. This must precede apply(), after which
    // these writes could fail.
    for (const CanvasExport& e : exports)
        ASSERT_TRUE(writeBytes(folder.filePath(e.file), QByteArray("earlier ") + e.name));
    ASSERT_TRUE(folder.apply(GetParam()));

    for (const CanvasExport& e : exports) {
        // A new watcher for each export keeps one row's answers and stray dialogs from counting
        // for the next.
        DialogWatcher dialogs;
        QString shown;
        dialogs.expect(e.message, [&shown](QWidget* box) {
            // The text is copied before OK is pressed, as the box may no longer exist once it has
            // been closed.
            shown = static_cast<QMessageBox*>(box)->text();
            DialogWatcher::press("OK")(box);
        });
        e.run(*canvas, folder.path());
        EXPECT_TRUE(dialogs.allAnswered()) << e.name << " reported no failure";
        EXPECT_TRUE(dialogs.unexpected().isEmpty()) << e.name;
        EXPECT_TRUE(namesTheCause(shown, GetParam())) << e.name << ": " << shown.toStdString();
        EXPECT_EQ(bytesOf(folder.filePath(e.file)), QByteArray("earlier ") + e.name) << e.name;
        EXPECT_EQ(int(canvas->drawn->meshes()->count()), meshes) << e.name;
        // Export mode must also be left on the failure path, and the next row runs on this same
        // canvas.
        EXPECT_FALSE(canvas->exportMode) << e.name;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("film.avi.part")));
}

TEST_P(FullDisk, PalettesThatCannotBeSavedAreReportedAndTheFileKept)
{
    const QString palettes = CLumevoraSettings::palettesFilePath();
    // The mount covers the folder of the palettes file, so the store reads and writes inside the
    // limited file system and whatever was there before is untouched.
    LimitedFolder folder(QFileInfo(palettes).absolutePath());
    MOUNT_OR_SKIP(folder);
    QWidget window;
    auto* grid = new CColorPaletteWidget(&window);
    grid->setRowCount(4);
    grid->setColumnCount(15);
    auto* selector = new QComboBox(&window);
    CColorPaletteUIManager store(QString(), nullptr);
    // The store is given plain pointers to children of `window`. As `window` is declared earlier,
    // it is destroyed after the store.
    store.comboBoxes.append(selector);
    store.paletteWidgets.append(grid);
    ASSERT_TRUE(store.loadColorPalettes()); // writes the default palette
    const QByteArray saved = bytesOf(palettes);
    // Without this, a file that was never written would compare equal to an unreadable one at the
    // end.
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(folder.apply(GetParam()));

    // Gives the save something new to write, and lets the end of the test check that the unsaved
    // edit survives in the grid.
    grid->cell(0, 0)->color = QColor(1, 2, 3);
    DialogWatcher dialogs;
    QString shown;
    dialogs.expect("earlier palettes file is kept", [&shown](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        DialogWatcher::press("OK")(box);
    });
    EXPECT_FALSE(store.saveColorPalettes());
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(namesTheCause(shown, GetParam())) << shown.toStdString();
    // The next failure in a row is not reported again.
    EXPECT_FALSE(store.saveColorPalettes());
    // The single expectation is used up by the first save, so a box raised by the second would be
    // listed here.
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
    EXPECT_EQ(bytesOf(palettes), saved);
    EXPECT_EQ(grid->cell(0, 0)->color, QColor(1, 2, 3));
}

TEST_P(FullDisk, BrushPresetThatCannotBeSavedFailsAndKeepsTheOldPreset)
{
    LimitedFolder folder;
    MOUNT_OR_SKIP(folder);
    // Set before the preset's path is asked for, so that the preset lands in the limited folder.
    // The setting is static and outlasts this test's objects, hence the call that changes it again
    // on the last line.
    CDataFolders::setLocalDataFolderOverride(folder.path());
    CToolFactory::install();
    ExportHost host;
    auto* canvas = new CRenderArea(&host, QGLFormat::defaultFormat());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Outside a paint event no GL context is current by itself, and the tool used below belongs to
    // this canvas.
    canvas->makeCurrent();
    C2DMeshRender* pen = canvas->tools[size_t(ToolKind::Pen)];
    const QString path = pen->brushFilePath("mine");
    ASSERT_TRUE(pen->saveBrushPreset(path));
    const QByteArray saved = bytesOf(path);
    ASSERT_TRUE(folder.apply(GetParam()));

    // The width changes after the first save so that a preset overwritten by the second would
    // differ from `saved`.
    pen->pen->width = 17.0f;
    QString failure;
    EXPECT_FALSE(pen->saveBrushPreset(path, &failure));
    EXPECT_TRUE(namesTheCause(failure, GetParam())) << failure.toStdString();
    EXPECT_EQ(bytesOf(path), saved);
    CDataFolders::setLocalDataFolderOverride(QString());
}

// The generator ends the test names in /FullDisk and /ReadOnlyFolder instead of /0 and /1, so a
// failure tells which limit was in force.
INSTANTIATE_TEST_SUITE_P(Limits, FullDisk,
                         ::testing::Values(Limit::FullDisk, Limit::ReadOnlyFolder),
                         [](const auto& info) { return std::string(limitName(info.param)); });
