/*
 * Fills the list from g_resolutions and reports each choice as a whole CResolution through
 * onResolutionChanged. A row carries its entry's id, which is used directly as an index into
 * g_resolutions, so ids must equal positions there. Choices by the user and by selectResolution
 * both end in that signal, and painting replaces only the text of the closed box.
 */
#include "CResolutionsComboBox.h"

#include "CComboBoxDelegate.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <QStylePainter>

CResolutionsComboBox::CResolutionsComboBox(QWidget* parent) : QComboBox(parent)
{
    // Filled before the connection below, so building the list does not announce a resolution.
    fillResolutions();
    setItemDelegate(new CComboBoxDelegate(this));
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CResolutionsComboBox::onCurrentIndexChanged);
}

void CResolutionsComboBox::fillResolutions()
{
    clear();
    // The combo box deletes the model it replaces when it is the model's parent.
    auto* model = new QStandardItemModel(this);
    setModel(model);
    m_model = model;
    addGroupHeader(m_model, tr("Custom Resolutions"));
    for (const CResolution& resolution : g_resolutions)
        addResolutionItem(resolution);
}

void CResolutionsComboBox::addGroupHeader(QStandardItemModel* model, const QString& text)
{
    auto* item = new QStandardItem(text);
    // Neither enabled nor selectable, so the user cannot pick the header as a size.
    item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    item->setData(QStringLiteral("parent"), Qt::AccessibleDescriptionRole);
    QFont font = item->font();
    font.setWeight(75);
    font.setItalic(true);
    item->setFont(font);
    model->appendRow(item);
}

void CResolutionsComboBox::addResolutionItem(const CResolution& resolution)
{
    auto* item = new QStandardItem(QStringLiteral("    ") + resolution.name);
    item->setData(resolution.id, Qt::UserRole);
    item->setData(QStringLiteral("child"), Qt::AccessibleDescriptionRole);
    m_model->appendRow(item);
}

void CResolutionsComboBox::onCurrentIndexChanged(int)
{
    bool ok = false;
    int id = currentData(Qt::UserRole).toInt(&ok);
    // The header row has no id, so toInt fails; it falls back to entry 0, as an id out of range
    // does.
    if (!ok || id < 0 || size_t(id) >= g_resolutions.size())
        id = 0;
    if (g_resolutions.empty())
        return;
    emit onResolutionChanged(g_resolutions[size_t(id)]);
}

void CResolutionsComboBox::selectEntry(int id)
{
    const int row = findData(id, Qt::UserRole);
    if (row >= 0)
        setCurrentIndex(row);
    // Emitted here as well because setCurrentIndex signals nothing when the row is already
    // current. When the row does change, listeners hear of the entry twice.
    emit onResolutionChanged(g_resolutions[size_t(id)]);
}

void CResolutionsComboBox::selectResolution(int width, int height)
{
    // Entry 0 is left for last, so that a fixed entry of the same size wins over it.
    for (size_t i = 1; i < g_resolutions.size(); ++i) {
        const CResolution& r = g_resolutions[i];
        if (int(r.width) == width && int(r.height) == height) {
            selectEntry(r.id);
            return;
        }
    }
    if (!g_resolutions.empty() && int(g_resolutions[0].width) == width &&
        int(g_resolutions[0].height) == height)
        selectEntry(0);
}

bool CResolutionsComboBox::isPredefinedResolution(int width, int height)
{
    return ::isPredefinedResolution(width, height);
}

QString CResolutionsComboBox::closedText(const QString& name, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(name) <= room)
        return name;
    // The last bracket counts, so "Page (wide) (800 x 600)" keeps " (800 x 600)", with its leading
    // space, as the size.
    const int bracket = name.lastIndexOf(QStringLiteral(" ("));
    if (bracket <= 0)
        return metrics.elidedText(name, Qt::ElideRight, room);
    const QString size = name.mid(bracket);
    const int left = room - metrics.horizontalAdvance(size);
    // With no room for even one wide letter and an ellipsis, the words are dropped and the size
    // stands alone, itself shortened if it must be.
    if (left < metrics.horizontalAdvance(QStringLiteral("W\u2026")))
        return metrics.elidedText(size.trimmed(), Qt::ElideRight, room);
    return metrics.elidedText(name.left(bracket), Qt::ElideRight, left) + size;
}

void CResolutionsComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The room is what the style leaves for text beside the arrow, so it has to be asked for with
    // the same option that is drawn.
    const QRect label =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = closedText(option.currentText.trimmed(), fontMetrics(), label.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
