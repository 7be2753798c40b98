// The tool bar's page-size chooser: a bold group header, then one row per entry of
// g_resolutions. Rows carry their kind ("parent", "child", "separator") and the entry's id.
#pragma once

#include "base/CResolution.h"

#include <QComboBox>

class QFontMetrics;
class QStandardItemModel;

class CResolutionsComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CResolutionsComboBox(QWidget* parent);

    void fillResolutions();
    // Selects the first fixed entry of that size, else entry 0 when it matches; emits the
    // entry chosen. Without a match nothing changes.
    void selectResolution(int width, int height);
    [[nodiscard]] static bool isPredefinedResolution(int width, int height);
    // The text of the closed box for an entry's name in that room: the name whole when it fits,
    // else its size in brackets kept whole and the words before it shortened, so that the page
    // size can be read without opening the list.
    [[nodiscard]] static QString closedText(const QString& name, const QFontMetrics& metrics,
                                            int room);

signals:
    void onResolutionChanged(CResolution resolution);

public slots:
    void onCurrentIndexChanged(int index);

protected:
    // The closed box shows the name without the rows' indentation, as `closedText` fits it.
    void paintEvent(QPaintEvent* event) override;

private:
    static void addGroupHeader(QStandardItemModel* model, const QString& text);
    void addResolutionItem(const CResolution& resolution);
    void selectEntry(int id);

    QStandardItemModel* m_model = nullptr;
};
