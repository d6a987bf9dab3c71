#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <string_view>

class QObject;
class QWidget;

namespace doublonix::toolkit {

/// When a window asks the window manager for the frame it will have (under X11; elsewhere the frame is
/// known without asking).
enum class AskFrameWhen {
    /// As the window is made, for a window shown soon after: the window manager works the answer out while
    /// the program goes on. The native window is made at once for it.
    AsMade,
    /// As the window first shows, for a window made long before it shows, whose native window is then not
    /// made before it is needed.
    AtFirstShow,
};

/// What every window of the game starts with: its object name and caption, the default font ("MS Sans
/// Serif" at 11 pixels) and a place at the centre of its screen, frame and title bar included, the first
/// time it is shown; later shows keep wherever the player has moved it since. A window that asks for its
/// frame as it is made is to have its window flags set before, since they would make the native window
/// again.
void setUpWindow(QWidget& window, const QString& objectName, const QString& caption,
                 AskFrameWhen when = AskFrameWhen::AsMade);

/// Calls `then` from the event loop once `window`, shown, has been exposed for the first time and has
/// painted for it; at the next turn of the loop if that has already happened. Never once `context` is gone.
void afterFirstFrame(QWidget& window, QObject* context, std::function<void()> then);

/// A text of the design (UTF-8) as Qt shows it.
inline QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

/// The colour a widget's text is drawn in.
void setTextColour(QWidget& widget, const QColor& colour);

/// An opaque background of `colour`, painted by the widget itself.
void setBackground(QWidget& widget, const QColor& colour);

}  // namespace doublonix::toolkit
