// A text note in a dark, white-outlined box whose baseline starts 10 pixels inside it.
#pragma once

#include "CLessonAnnotation.h"

#include <QString>

class CTextAnnotation : public CLessonAnnotation
{
public:
    explicit CTextAnnotation(const QString& text);

    void paint(QPainter* painter, int x, int y) override;
    [[nodiscard]] QString text() const { return m_text; }

private:
    QString m_text;
};
