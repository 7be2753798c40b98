// A note drawn over a lesson page at a position; the base draws nothing.
#pragma once

class QPainter;

class CLessonAnnotation
{
public:
    CLessonAnnotation() = default;
    virtual ~CLessonAnnotation() = default;
    CLessonAnnotation(const CLessonAnnotation&) = delete;
    CLessonAnnotation& operator=(const CLessonAnnotation&) = delete;

    virtual void paint(QPainter* painter, int x, int y);
};
