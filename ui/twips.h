#pragma once

// Qt
#include <QRect>

namespace vantrel::ui {

// Layouts are given in twips, 15 to a pixel at 96 dpi; Qt's logical pixels then scale
// the windows on high-resolution screens.
constexpr int px(int twips) { return (twips * 2 + 15) / 30; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace vantrel::ui
