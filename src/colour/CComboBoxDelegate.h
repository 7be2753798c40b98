// Paints combo box rows of three kinds: separators, group headings and indented entries.
// A row's kind is the text of its accessible-description data.
#pragma once

#include <QItemDelegate>

class CComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit CComboBoxDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
