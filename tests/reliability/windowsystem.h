#pragma once

// What the window system does and says that the harness imitates or passes over; header
// only, so that the ending script loaded into the real program shares it too.

// Qt
#include <QByteArrayView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace vantrel::reliability {

// A close request as the window system makes it: through the window, not the widget.
inline void closeFromTheWindowSystem(QWidget *widget)
{
    if (QWindow *window = widget->windowHandle()) {
        QCloseEvent event;
        QCoreApplication::sendEvent(window, &event);
    } else {
        widget->close();
    }
}

// The offscreen platform cannot raise a window, pass a dialog's size hints on or give a menu
// the keyboard, and says
// so each time; on a desktop these calls do their work silently.
inline bool isOffscreenNotice(QByteArrayView line)
{
    return line == "This plugin does not support raise()" || line == "This plugin does not support propagateSizeHints()" ||
           line == "This plugin does not support grabbing the keyboard"; // a menu's popup
}

// Drops those notices and passes every other message on.
inline void quietOffscreenNotices()
{
    static QtMessageHandler passOn = nullptr;
    passOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (isOffscreenNotice(message.toUtf8()))
            return;
        if (passOn)
            passOn(type, context, message);
    });
}

} // namespace vantrel::reliability
