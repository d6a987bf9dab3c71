#pragma once

#include <QColor>
#include <QString>

#include <string_view>

class QWidget;

namespace doublonix::toolkit {

/// What every window of the game starts with: its object name and caption, the default font ("MS Sans
/// Serif" at 11 pixels) and a place at the centre of its screen, frame and title bar included, the first
/// time it is shown; later shows keep wherever the player has moved it since.
/// Under X11 it also makes the native window and asks the window manager for its frame at once, so that
/// the answer is there when the window shows: window flags, which would make the native window again, are
/// to be set before.
void setUpWindow(QWidget& window, const QString& objectName, const QString& caption);

/// A text of the design (UTF-8) as Qt shows it.
inline QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

/// The colour a widget's text is drawn in.
void setTextColour(QWidget& widget, const QColor& colour);

/// An opaque background of `colour`, painted by the widget itself.
void setBackground(QWidget& widget, const QColor& colour);

}  // namespace doublonix::toolkit
