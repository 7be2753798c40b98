// A clickable label of the start screen: a click on any button sends its path.
#pragma once

#include <QLabel>

class CLastProjectLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLastProjectLabel(QWidget* parent);

    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

signals:
    void clicked(QString path);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_path;
};
