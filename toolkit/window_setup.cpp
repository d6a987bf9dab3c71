#include "toolkit/window_placement.hpp"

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

}  // namespace

void centreWhenFirstShown(QWidget& window) { window.installEventFilter(new CentreOnFirstShow(&window)); }

}  // namespace doublonix::toolkit
