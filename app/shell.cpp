#include "app/shell.hpp"

#include "ui/main_window/board_view.hpp"
#include "ui/main_window/game_log.hpp"

#include <QEvent>

#include <chrono>

namespace doublonix::app {

namespace {

/// Logs, once, when the board first paints: the moment a player sees the game, in wall-clock
/// microseconds so that a launcher can tell how long start-up took.
class FirstPaintLog final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            using namespace std::chrono;
            qCInfo(ui::gameLog, "game window shown at %lld us since the epoch",
                   static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
            deleteLater();
        }
        return false;
    }
};

}  // namespace

Shell::Shell(RandomSource& random, const toolkit::Services& services, const QUrl& boardGameSite)
    : Form1(std::make_unique<TForm1>()),
      Form2(std::make_unique<ui::TForm2>(random, services)),
      Form6(std::make_unique<TForm6>(boardGameSite, services.urls)),
      Form3(std::make_unique<TForm3>())
{
    if (ui::gameLog().isInfoEnabled()) Form2->board().installEventFilter(new FirstPaintLog(Form2.get()));
    Form2->show();

    connect(Form1.get(), &TForm1::finished, Form2.get(), [this] {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    });
    connect(Form1.get(), &TForm1::closedEarly, this, &Shell::terminateRequested);
    connect(Form2.get(), &ui::TForm2::rulesRequested, Form3.get(), &TForm3::showInFront);
    connect(Form2.get(), &ui::TForm2::closed, Form6.get(), [this] { Form6->show(); });
    connect(Form6.get(), &TForm6::closed, this, &Shell::terminateRequested);
}

Shell::~Shell() = default;

void Shell::start()
{
    Form1->show();
    Form1->raise();
}

}  // namespace doublonix::app
