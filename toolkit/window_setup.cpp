#include "toolkit/window_setup.hpp"

#include "toolkit/fonts.hpp"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace doublonix::toolkit {

namespace {

class CentreOnFirstShow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (const QScreen* screen = window->screen())
                window->move(screen->availableGeometry().center() - window->rect().center());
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
}

void setTextColour(QWidget& widget, const QColor& colour) { setPaletteColour(widget, QPalette::WindowText, colour); }

void setBackground(QWidget& widget, const QColor& colour)
{
    setPaletteColour(widget, QPalette::Window, colour);
    widget.setAutoFillBackground(true);
}

}  // namespace doublonix::toolkit
