// A tile of the new-project dialog: a miniature page with a drop shadow and the size's name.
// A double click chooses it.
#pragma once

#include <QWidget>

class CResolutionWidgetItem : public QWidget
{
    Q_OBJECT
public:
    CResolutionWidgetItem(int pageWidth, int pageHeight, QString name, QWidget* parent);

    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    QString name() const { return m_name; }
    // The page box drawn inside a widget of the given size.
    QRect pageBox(const QSize& widgetSize) const;

signals:
    void onSelected(int width, int height);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pageWidth;
    int m_pageHeight;
    QString m_name;
};
