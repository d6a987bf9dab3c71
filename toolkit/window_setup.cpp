#include "toolkit/window_setup.hpp"

#include "toolkit/fonts.hpp"
#include "toolkit/window_frame.hpp"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace doublonix::toolkit {

namespace {

/// Places a window, frame and title bar included, at the centre of its screen's work area the first time
/// it is shown, by its client area, whose place means the same to every platform and window manager.
class CentreOnFirstShow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto& window = *static_cast<QWidget*>(watched);
            if (const QScreen* screen = window.screen()) {
                const QMargins frame = expectedFrame(window);
                const QRect area = screen->availableGeometry();
                const QSize whole = window.size().grownBy(frame);
                const QPoint corner(area.x() + (area.width() - whole.width()) / 2,
                                    area.y() + (area.height() - whole.height()) / 2);
                window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
            }
            deleteLater();
        }
        return false;
    }
};

void setPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

void setUpWindow(QWidget& window, const QString& objectName, const QString& caption)
{
    window.setObjectName(objectName);
    window.setWindowTitle(caption);
    window.setFont(sansSerifFont(11));
    window.installEventFilter(new CentreOnFirstShow(&window));
    askForFrame(window);
}

void setTextColour(QWidget& widget, const QColor& colour) { setPaletteColour(widget, QPalette::WindowText, colour); }

void setBackground(QWidget& widget, const QColor& colour)
{
    setPaletteColour(widget, QPalette::Window, colour);
    widget.setAutoFillBackground(true);
}

}  // namespace doublonix::toolkit
