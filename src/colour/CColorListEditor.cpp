/*
 * Fills a combo box with Qt's named colours and keeps each colour in the item's decoration role,
 * which is both the swatch and the value that color() reads and setColor() searches for.
 */
#include "colour/CColorListEditor.h"

CColorListEditor::CColorListEditor(QWidget* parent) : QComboBox(parent)
{
    populateList();
}

QColor CColorListEditor::color() const
{
    const QVariant data = itemData(currentIndex(), Qt::DecorationRole);
    if (data.canConvert<QColor>())
        return data.value<QColor>();
    return QColor();
}

void CColorListEditor::setColor(const QColor& c)
{
    setCurrentIndex(findData(c, Qt::DecorationRole));
}

void CColorListEditor::populateList()
{
    const QStringList names = QColor::colorNames();
    for (int i = 0; i < names.size(); ++i) {
        const QColor c(names[i]);
        insertItem(i, QIcon(), names[i]);
        setItemData(i, c, Qt::DecorationRole);
        // The first item added becomes current by itself, so the transparent entry is selected
        // explicitly.
        if (c == QColor(Qt::transparent))
            setCurrentIndex(i);
    }
}
