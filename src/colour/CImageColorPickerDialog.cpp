#include "colour/CImageColorPickerDialog.h"

#include "base/CDataFolders.h"
#include "base/PictureReader.h"
#include "canvas/CRenderArea.h"
#include "canvas/ICanvasHost.h"
#include "model/CLumevoraSettings.h"

#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

CImagePreviewWidget::CImagePreviewWidget(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// The picture is not given to the label as a pixmap: a label that stretches its pixmap keeps two
// more copies of it at full size beside the stretched one, three gigabytes for the largest
// picture read. The stretched copy alone costs only the label's own pixels.
void CImagePreviewWidget::setImage(const QImage& picture)
{
    image = picture;
    updateGeometry();
    update();
}

QSize CImagePreviewWidget::sizeHint() const
{
    return image.isNull() ? QLabel::sizeHint() : image.size();
}

void CImagePreviewWidget::paintEvent(QPaintEvent*)
{
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), m_shown.of(image, size() * devicePixelRatioF()));
}

QColor CImagePreviewWidget::colorAt(const QPoint& local) const
{
    if (image.isNull() || width() <= 0 || height() <= 0)
        return QColor();
    const int x = int(float(image.width()) / float(width()) * float(local.x()));
    const int y = int(float(image.height()) / float(height()) * float(local.y()));
    if (!image.valid(x, y))
        return QColor();
    return image.pixelColor(x, y);
}

void CImagePreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!image.isNull())
        emit colorPicked(colorAt(event->pos()));
}

void CImagePreviewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || image.isNull())
        return;
    const QColor picked = colorAt(event->pos());
    emit colorPicked(picked);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(picked.name(QColor::HexArgb));
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

CColorInfoWidget::CColorInfoWidget(QWidget* parent)
    : QWidget(parent), valueLabel(new QLabel("RGBA: (0, 0, 0, 0)", this)), swatch(new QFrame(this))
{
    auto* layout = new QVBoxLayout(this);
    valueLabel->setMinimumSize(200, 30);
    swatch->setFixedSize(100, 100);
    swatch->setFrameStyle(QFrame::Box);
    layout->addWidget(valueLabel);
    layout->addWidget(swatch);
}

void CColorInfoWidget::updateColor(QColor color)
{
    valueLabel->setText(QString("RGBA: (%1, %2, %3, %4)")
                            .arg(color.red())
                            .arg(color.green())
                            .arg(color.blue())
                            .arg(color.alpha()));
    swatch->setStyleSheet(QString("background-color: %1;").arg(color.name(QColor::HexArgb)));
}

CImageColorPickerDialog::CImageColorPickerDialog(QWidget* parent)
    : QDialog(parent), instructionLabel(new QLabel(this)), preview(new CImagePreviewWidget(this)),
      colorInfo(new CColorInfoWidget(this))
{
    setWindowTitle("Image Color Picker");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* rows = new QVBoxLayout(this);
    instructionLabel->setText(
        tr("Click and drag over any pixel in the image to pick a color. Then, you can drag it "
           "onto the color palette or onto any object in the drawing"));
    rows->addWidget(instructionLabel);
    preview->setMinimumSize(100, 100);
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    colorInfo->setMinimumSize(190, 120);
    colorInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* columns = new QHBoxLayout;
    columns->addWidget(preview);
    columns->addWidget(colorInfo);
    rows->addLayout(columns);
    connect(preview, &CImagePreviewWidget::colorPicked, colorInfo, &CColorInfoWidget::updateColor);
}

bool CImageColorPickerDialog::choosePicture()
{
    CLumevoraSettings* settings = CLumevoraSettings::instance;
    const QString file = QFileDialog::getOpenFileName(
        this, "Open Image",
        settings ? CDataFolders::nearestExistingFolder(settings->lastImageFolder()) : QString(),
        "Images (*.png *.jpg *.bmp)");
    if (file.isEmpty()) {
        close();
        return false;
    }
    PictureRead read = readPicture(file);
    if (read.status == PictureStatus::TooLarge) {
        QMessageBox(QMessageBox::Warning, tr("Open Image"),
                    tooLargePictureMessage(file, read.size, kLargestPictureSide), QMessageBox::Ok,
                    parentWidget())
            .exec();
        close();
        return false;
    }
    // A file that does not load still opens the picker, with an empty picture.
    preview->setImage(read.image);
    if (settings) {
        settings->setLastImageFolder(QFileInfo(file).absolutePath());
        settings->save();
    }
    adjustSize();
    show();
    return true;
}

namespace {

// The canvas reads Ctrl and Shift from the window's own key flags, which only the main window's
// key handler sets: keys that reach the picker set them too, or Ctrl+Z and the rest are lost.
void forwardModifiers(const QKeyEvent* event, bool pressed)
{
    ICanvasHost* host = g_renderArea->mainWindow;
    bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->key() == Qt::Key_Control)
        ctrl = pressed;
    else if (event->key() == Qt::Key_Shift)
        shift = pressed;
    host->setCtrlPressed(ctrl);
    host->setShiftPressed(shift);
}

} // namespace

void CImageColorPickerDialog::keyPressEvent(QKeyEvent* event)
{
    // The canvas's commands keep working while the picker has the focus; Escape included.
    if (!g_renderArea)
        return;
    forwardModifiers(event, true);
    g_renderArea->handleKeyPress(event);
}

void CImageColorPickerDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (!g_renderArea)
        return;
    forwardModifiers(event, false);
    g_renderArea->handleKeyRelease(event);
}
