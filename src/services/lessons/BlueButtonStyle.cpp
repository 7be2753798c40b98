#include "BlueButtonStyle.h"

QString blueButtonStyle()
{
    return QStringLiteral(
        "QPushButton { background-color: #4891b4; color: #fff; border-radius: 4px; padding: 0px; }"
        "QPushButton:flat { background-color: transparent; border: none; color: #000; }"
        "QPushButton:disabled { background-color: #606060; color: #959595; "
        "border-color: #051a39; }"
        "QPushButton:hover { background-color: #54aad3; border: 1px solid #46a2da; }"
        "QPushButton:pressed { background-color: #2385b4; border: 1px solid #46a2da; }"
        "QPushButton:checked { background-color: #bd5355; border: 1px solid #bd5355; }");
}
