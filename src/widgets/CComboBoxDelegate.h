// Draws the resolution combo box's rows: group headers not greyed out, entries indented,
// separators as a grey line.
#pragma once

#include <QItemDelegate>

class CComboBoxDelegate : public QItemDelegate
{
public:
    explicit CComboBoxDelegate(QObject* parent = nullptr) : QItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
