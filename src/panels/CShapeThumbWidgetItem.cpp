/*
 * Reads the shape's picture once, at construction, and keeps the scaled copy for painting. If the
 * read fails the thumbnail stays null, and the card is painted with its label alone. The mouse
 * handlers pass on the name and path given to the constructor, so a listener needs no access to
 * the card itself.
 */
#include "panels/CShapeThumbWidgetItem.h"

#include "base/ImageHelpers.h"
#include "base/PictureReader.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kExtensionLength = 4; // ".lmv"
constexpr int kWideWidth = 100;
constexpr int kTallHeight = 90;
constexpr int kCardInset = 6; // the card's face spans x 5 to width - 6

} // namespace

CShapeThumbWidgetItem::CShapeThumbWidgetItem(const QString& name, const QString& fileName,
                                             QWidget* parent)
    : QWidget(parent), m_name(name), m_fileName(fileName)
{
    // The last four characters are cut off whatever they are: "fish.lmv" becomes "fish" and then
    // "fish.png".
    m_thumbnailPath = fileName.left(fileName.size() - kExtensionLength) + QStringLiteral(".png");
    // The folder is the user's: a picture too large to be used fails like an unreadable one.
    const QImage picture = readPicture(m_thumbnailPath).image;
    const QByteArray path = m_thumbnailPath.toLocal8Bit();
    if (picture.isNull()) {
        qDebug("CShapeThumbWidgetItem::CShapeThumbWidgetItem() - Shape thumb loaded [%s] fail",
               path.constData());
        return;
    }
    m_thumbnail = scaledToFit(picture, thumbnailBox(picture.size()));
    qDebug("CShapeThumbWidgetItem::CShapeThumbWidgetItem() - Shape thumb loaded [%s]",
           path.constData());
}

QSize CShapeThumbWidgetItem::thumbnailBox(const QSize& picture)
{
    // A 200x100 picture gets the 100x100 box; a 100x200 or a square one gets 90x90.
    return picture.width() > picture.height() ? QSize(kWideWidth, kWideWidth)
                                              : QSize(kTallHeight, kTallHeight);
}

void CShapeThumbWidgetItem::mousePressEvent(QMouseEvent* event)
{
    emit onSelected(m_name, m_fileName);
    QWidget::mousePressEvent(event);
}

// Qt delivers an ordinary press before the double click, so one double click emits onSelected
// twice.
void CShapeThumbWidgetItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit onSelected(m_name, m_fileName);
    QWidget::mouseDoubleClickEvent(event);
}

QString CShapeThumbWidgetItem::shownName() const
{
    // A card 120 pixels wide leaves 120 - 12 = 108 pixels for the name.
    return QFontMetrics(font()).elidedText(m_name, Qt::ElideRight, width() - 2 * kCardInset);
}

void CShapeThumbWidgetItem::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    // This is the card's shadow. The face painted next covers all but a strip 3 pixels wide at the
    // right and bottom, so the order matters.
    painter.fillRect(QRect(QPoint(8, 8), QPoint(w - 3, h - 3)), Qt::black);
    QLinearGradient card(0, 0, 0, h);
    card.setColorAt(0.1, QColor(255, 255, 255));
    card.setColorAt(0.9, QColor(225, 225, 225));
    painter.fillRect(QRect(QPoint(5, 5), QPoint(w - 6, h - 6)), card);
    painter.drawImage(w / 2 - m_thumbnail.width() / 2, h / 2 - m_thumbnail.height() / 2,
                      m_thumbnail);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    const QString label = shownName();
    const int textWidth = metrics.horizontalAdvance(label);
    painter.drawText(w / 2 - textWidth / 2, h - (metrics.height() + 1), label);
    event->accept();
}
