// One card of the shape library table: the shape's picture scaled to fit, with its name below.
// A press or double click announces the shape and then goes on to the table, which makes the
// card's cell current.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class CShapeThumbWidgetItem : public QWidget
{
    Q_OBJECT
public:
    // name: the label; fileName: the document's full path, whose picture has ".png" in place of
    // the last four characters.
    CShapeThumbWidgetItem(const QString& name, const QString& fileName, QWidget* parent);

    QString fileName() const { return m_fileName; }
    QString name() const { return m_name; }
    const QImage& thumbnail() const { return m_thumbnail; }
    // The label as drawn: a name wider than the card is shortened with an ellipsis.
    QString shownName() const;

    // The box a picture is fitted into on a card: 100 wide when wider than tall, else 90 high.
    static QSize thumbnailBox(const QSize& picture);

signals:
    void onSelected(QString name, QString fileName);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_fileName;
    QString m_thumbnailPath;
    QImage m_thumbnail;
};
