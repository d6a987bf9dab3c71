#include "ui/main_window/game_log.hpp"

#include <chrono>

namespace doublonix::ui {

Q_LOGGING_CATEGORY(gameLog, "doublonix.game", QtWarningMsg)

double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace doublonix::ui
