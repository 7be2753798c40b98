/*
 * Chooses how a row is drawn and how high it is from the text in its accessible description role.
 * Separators are drawn here; the other rows go to QItemDelegate, headers and children with an
 * adjusted copy of the style option, since the given one is const.
 */
#include "CComboBoxDelegate.h"

#include <QPainter>

namespace {

QString rowKind(const QModelIndex& index)
{
    return index.data(Qt::AccessibleDescriptionRole).toString();
}

} // namespace

void CComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString kind = rowKind(index);
    if (kind == QLatin1String("separator")) {
        const int y = (option.rect.top() + option.rect.bottom()) / 2;
        painter->setPen(Qt::gray);
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    } else if (kind == QLatin1String("parent")) {
        QStyleOptionViewItem header(option);
        // A disabled header row would otherwise be painted in the greyed-out colours.
        header.state |= QStyle::State_Enabled;
        QItemDelegate::paint(painter, header, index);
    } else if (kind == QLatin1String("child")) {
        QStyleOptionViewItem child(option);
        child.rect.setLeft(child.rect.left() +
                           option.fontMetrics.horizontalAdvance(QStringLiteral("    ")));
        // The indent narrows the text area, and without this a long entry would be shortened with
        // dots.
        child.textElideMode = Qt::ElideNone;
        QItemDelegate::paint(painter, child, index);
    } else {
        QItemDelegate::paint(painter, option, index);
    }
}

QSize CComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // Zero width keeps a separator from widening the list.
    if (rowKind(index) == QLatin1String("separator"))
        return QSize(0, 10);
    return QItemDelegate::sizeHint(option, index);
}
