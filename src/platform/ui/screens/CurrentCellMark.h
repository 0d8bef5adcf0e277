#pragma once

#include <QProxyStyle>

namespace velmora::ui {

// The current cell of the grid or list that has the keyboard, framed so that the official sees
// where the next key goes, on a chosen row as on any other: the toolkit's own mark is a faint
// tint that shows hardly at all, and not until Tab has moved the keyboard.
class CurrentCellStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style the application has.
    CurrentCellStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // The colour of the frame on a cell drawn with `palette`.
    static QColor frameColour(const QPalette& palette);
    // Puts it on the application, once (the application owns it).
    static void install();
};

} // namespace velmora::ui
