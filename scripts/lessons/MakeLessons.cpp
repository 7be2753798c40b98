// Writes the shipped slide album "Selecting and editing" and the SVG pages of "Drawing shapes"
// from screenshots of the real program (scripts/lessons/capture-screens), with the program's
// own album writer.
// Usage: lumevora_make_lessons SCREENSHOT_FOLDER LESSONS_FOLDER
#include "services/lessons/CArrowSliderElement.h"
#include "services/lessons/CMouseButtonSliderElement.h"
#include "services/lessons/CRectangleSliderElement.h"
#include "services/lessons/CShortCutSliderElement.h"
#include "services/lessons/CSliderAlbum.h"
#include "services/lessons/CSliderItem.h"
#include "services/lessons/CTextSliderElement.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

// Album frames are stored at this size; patches cover the drawing area only.
const QSize kFrameSize(1280, 720);
// In pixels of the 1280 by 720 frame, not of the screenshot file, so it holds only after screen()
// has scaled the picture. It ends at x 1000 and y 605, inside the frame; a change to kFrameSize
// needs this rectangle worked out again.
const QRect kCanvasArea(80, 89, 920, 516);

// Set by main before either writer runs; screen() and embeddedJpeg() both build their paths from
// it.
QString g_shots;

// Ends the whole program with exit code 1 when a screenshot can't be read, so callers get a usable
// picture and need no check.
QImage screen(const char* name)
{
    const QImage image(g_shots + "/" + name + ".png");
    if (image.isNull()) {
        std::fprintf(stderr, "missing screenshot %s\n", name);
        std::exit(1);
    }
    // The aspect ratio is given up on purpose of position: each screenshot must fill the frame
    // exactly, or kCanvasArea would cut out a different part of each.
    return image.scaled(kFrameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// A slide whose first screenshot is the whole picture and whose later ones change only the
// drawing area, stored as patches.
CSliderItem* addSlide(CSliderAlbum& album, std::initializer_list<const char*> shots)
{
    // The album takes over the slide; the raw pointer returned is what the helpers below hang
    // their elements on, so it is used only while the album lives.
    CSliderItem* slide = album.appendSlide(std::make_unique<CSliderItem>());
    int index = 0;
    for (const char* name : shots) {
        const QImage frame = screen(name);
        if (index == 0) {
            slide->appendFrame(frame);
        } else {
            // The index must be that of the frame just appended, which is why it counts along with
            // the loop. For three shots, frame 0 is 1280 by 720 and frames 1 and 2 are 920 by 516
            // patches placed at (80, 89).
            slide->appendFrame(frame.copy(kCanvasArea));
            slide->setFrameRect(index, kCanvasArea);
        }
        ++index;
    }
    return slide;
}

// Label and tip are passed on unchanged. The positions given to these helpers below all lie
// between 0 and 100 on both axes, unlike kCanvasArea, which is in frame pixels.
void arrow(CSliderItem* slide, QPointF label, QPointF tip, const QString& text)
{
    slide->appendElement(std::make_unique<CArrowSliderElement>(slide, label, tip, text));
}

void keys(CSliderItem* slide, QPointF at, const QString& text)
{
    slide->appendElement(std::make_unique<CShortCutSliderElement>(slide, at, text));
}

// The one point serves as both positions that the element takes.
void text(CSliderItem* slide, QPointF at, const QString& words)
{
    slide->appendElement(std::make_unique<CTextSliderElement>(at, at, words));
}

void frame(CSliderItem* slide, QPointF from, QPointF to)
{
    slide->appendElement(std::make_unique<CRectangleSliderElement>(slide, from, to));
}

void mouse(CSliderItem* slide, QPointF at, const char* button)
{
    slide->appendElement(std::make_unique<CMouseButtonSliderElement>(at, button));
}

bool writeSelectingAlbum(const QString& folder)
{
    CSliderAlbum album;
    CSliderItem* draw = addSlide(album, {"canvas-empty", "draw-points", "shape-closed"});
    arrow(draw, {22, 18}, {1.2, 10.5}, "Pen tool (Ctrl+1)\nclick to place points");
    mouse(draw, {47, 62}, "1");
    text(draw, {30, 80}, "Each click adds a point; Escape ends the shape, which closes by itself");

    // Starts with the picture the slide before ended on. There it was a patch, here it comes first
    // and is stored whole, so no slide needs the frames of another.
    CSliderItem* edit = addSlide(album, {"shape-closed", "edit-mode"});
    keys(edit, {62, 20}, "Tab");
    frame(edit, {25.5, 26}, {55.5, 68});
    text(edit, {22, 80}, "Tab switches to edition mode: the points of the shapes show");

    CSliderItem* fill = addSlide(album, {"select-all", "filled"});
    keys(fill, {62, 16}, "Ctrl+A");
    keys(fill, {62, 24}, "Ctrl+T");
    arrow(fill, {70, 45}, {95, 35}, "Fill colour");
    text(fill, {18, 80}, "Ctrl+A selects every point; Ctrl+T fills the selected shapes");

    CSliderItem* move = addSlide(album, {"deselected", "dragging", "dragged"});
    arrow(move, {58, 14}, {50.6, 33}, "Drag a point\nto reshape the curve");
    mouse(move, {70, 40}, "1");
    frame(move, {48, 30}, {53.5, 36.5});
    text(move, {22, 80}, "Click beside the shapes to drop the selection, then drag one point");

    CSliderItem* undo = addSlide(album, {"dragged"});
    keys(undo, {40, 40}, "Ctrl+Z");
    text(undo, {30, 55}, "Changed your mind? Ctrl+Z undoes the last change");

    QDir().mkpath(folder);
    return album.save(folder + "/Selecting.slide");
}

// Keeps the aspect ratio, unlike screen(), and does not check for a missing file. The pages' three
// screenshots are also album pictures and main writes the album first, so screen() has already
// stopped the program if one is absent.
QString embeddedJpeg(const char* name, int width)
{
    const QImage image =
        QImage(g_shots + "/" + name + ".png").scaledToWidth(width, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    // A data URI puts the picture inside the SVG, so a page needs no image file beside it.
    return QString::fromLatin1("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

struct Page
{
    const char* file;
    const char* title;
    const char* shot;
    QStringList lines;
};

bool writeSvgPage(const QString& folder, const Page& page)
{
    QFile file(folder + "/" + page.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // Must come before the first write: the XML header declares UTF-8, while a Qt 5 text stream
    // would otherwise use the system's encoding.
    out.setCodec("UTF-8");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"1600\" height=\"900\" "
           "viewBox=\"0 0 1600 900\">\n"
        << "<rect width=\"1600\" height=\"900\" fill=\"#2b2b2b\"/>\n"
        << "<text x=\"60\" y=\"90\" font-family=\"DejaVu Sans\" font-size=\"48\" "
           "fill=\"#f0a020\">"
        << QString::fromUtf8(page.title).toHtmlEscaped() << "</text>\n"
        << "<image x=\"60\" y=\"140\" width=\"960\" height=\"540\" xlink:href=\""
        << embeddedJpeg(page.shot, 960) << "\"/>\n"
        << "<rect x=\"60\" y=\"140\" width=\"960\" height=\"540\" fill=\"none\" "
           "stroke=\"#f0a020\" stroke-width=\"2\"/>\n";
    // A text line moves down 40 and an empty one only 20, which makes a half gap between
    // paragraphs. On the first page the lines fall at 180 and 220, the empty one at 260 and the
    // next text at 280.
    int y = 180;
    for (const QString& line : page.lines) {
        out << "<text x=\"1060\" y=\"" << y
            << "\" font-family=\"DejaVu Sans\" font-size=\"26\" fill=\"#e8e8e8\">"
            << line.toHtmlEscaped() << "</text>\n";
        y += line.isEmpty() ? 20 : 40;
    }
    out << "</svg>\n";
    // Pushes the buffered text out to the file first, so that a failed write shows in the error
    // tested next.
    out.flush();
    return file.error() == QFile::NoError;
}

bool writeDrawingPages(const QString& folder)
{
    QDir().mkpath(folder);
    const Page pages[] = {
        {"1.svg",
         "Drawing shapes: the pen",
         "canvas-empty",
         {"The tools are on the left.", "The first one is the pen (Ctrl+1).", "",
          "With it, each click on the page", "adds a point of a curve.", "",
          "The right panel holds the pen's", "options: textures, the contour", "and fill colours,",
          "size and transparency."}},
        {"2.svg",
         "Drawing shapes: placing points",
         "draw-points",
         {"Click where the curve should go.", "The curve runs smoothly through", "every point.", "",
          "Escape ends the shape.", "It closes by itself, from the",
          "last point back to the first."}},
        {"3.svg",
         "Drawing shapes: fill and keys",
         "filled",
         {"Tab: edition mode, points show.", "Ctrl+A: select every point.",
          "Ctrl+T: fill the selected shapes", "with the Fill colour.", "",
          "Ctrl+L smooths, Ctrl+U simplifies.", "Ctrl+Z undoes the last change.", "",
          "Ctrl+2 is the brush, Ctrl+4 and", "Ctrl+5 the free-hand pen and brush."}},
    };
    for (const Page& page : pages)
        if (!writeSvgPage(folder, page))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt needs this call when a resource file is linked in from a static library, where it is not
    // registered by itself.
    Q_INIT_RESOURCE(images);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumevora_make_lessons SCREENSHOT_FOLDER LESSONS_FOLDER\n");
        return 2;
    }
    g_shots = QString::fromLocal8Bit(argv[1]);
    const QString lessons = QString::fromLocal8Bit(argv[2]);
    // The album goes first, and if it fails the pages are not tried.
    if (!writeSelectingAlbum(lessons + "/Selecting") || !writeDrawingPages(lessons + "/Drawing")) {
        std::fprintf(stderr, "could not write the lessons\n");
        return 1;
    }
    return 0;
}
