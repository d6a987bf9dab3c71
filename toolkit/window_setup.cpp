#include "toolkit/window_setup.hpp"

#include "toolkit/fonts.hpp"
#include "toolkit/window_frame.hpp"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

/// Calls its function after the first exposure of the window it watches: the call is queued, so that it
/// comes after the paint and flush that answer the exposure.
class AfterFirstExposure final : public QObject {
public:
    AfterFirstExposure(QWindow* window, QObject* context, std::function<void()> then)
        : QObject(window), context_(context), then_(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (context_) QTimer::singleShot(0, context_, then_);
            watched->removeEventFilter(this);  // once, whatever exposures come before the deletion
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> context_;
    std::function<void()> then_;
};

void setPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace

void setUpWindow(QWidget& window, const QString& objectName, const QString& caption, AskFrameWhen when)
{
    window.setObjectName(objectName);
    window.setWindowTitle(caption);
    window.setFont(sansSerifFont(11));
    window.installEventFilter(new CentreOnFirstShow(&window));
    if (when == AskFrameWhen::AsMade) askForFrame(window);
}

void afterFirstFrame(QWidget& window, QObject* context, std::function<void()> then)
{
    window.winId();  // the native window, whose exposure is watched
    QWindow* handle = window.windowHandle();
    if (handle->isExposed()) QTimer::singleShot(0, context, std::move(then));
    else handle->installEventFilter(new AfterFirstExposure(handle, context, std::move(then)));
}

void setTextColour(QWidget& widget, const QColor& colour) { setPaletteColour(widget, QPalette::WindowText, colour); }

void setBackground(QWidget& widget, const QColor& colour)
{
    setPaletteColour(widget, QPalette::Window, colour);
    widget.setAutoFillBackground(true);
}

}  // namespace doublonix::toolkit
