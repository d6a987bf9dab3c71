#include "ui/main_window/game_log.hpp"

#include <QEvent>
#include <QWidget>

#include <chrono>

namespace doublonix::ui {

Q_LOGGING_CATEGORY(gameLog, "doublonix.game", QtWarningMsg)

namespace {

class FirstPaintLog final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            using namespace std::chrono;
            qCInfo(gameLog, "game window shown at %lld us since the epoch",
                   static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void logFirstPaint(QWidget& widget)
{
    if (gameLog().isInfoEnabled()) widget.installEventFilter(new FirstPaintLog(&widget));
}

double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace doublonix::ui
