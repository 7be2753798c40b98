/*
 * Searches nested children too and compares text exactly, so a mnemonic's ampersand must be
 * included.
 */
#include "support/ButtonNamed.h"

#include <QPushButton>

QPushButton* buttonNamed(const QWidget& parent, const QString& text)
{
    for (QPushButton* button : parent.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}
