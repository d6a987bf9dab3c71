#include "app/shell.hpp"

#include "toolkit/window_setup.hpp"

namespace doublonix::app {

Shell::Shell(Deal deal, const toolkit::Services& services, const QUrl& boardGameSite)
    : services_(services),
      boardGameSite_(boardGameSite),
      Form1(std::make_unique<TForm1>()),
      Form2(std::make_unique<ui::TForm2>(std::move(deal), services))
{
    Form2->show();

    connect(Form1.get(), &TForm1::finished, Form2.get(), [this] {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    });
    connect(Form1.get(), &TForm1::closedEarly, this, &Shell::terminateRequested);
    connect(Form2.get(), &ui::TForm2::rulesRequested, this, [this] { rules().showInFront(); });
    connect(Form2.get(), &ui::TForm2::farewellRequested, this, [this] { farewell().show(); });
    connect(Form2.get(), &ui::TForm2::runEnded, this, &Shell::terminateRequested);
}

Shell::~Shell() = default;

TForm6& Shell::farewell()
{
    if (!Form6) {
        Form6 = std::make_unique<TForm6>(boardGameSite_, services_.urls);
        connect(Form6.get(), &TForm6::closed, Form2.get(), &ui::TForm2::FarewellClose);
    }
    return *Form6;
}

TForm3& Shell::rules()
{
    if (!Form3) Form3 = std::make_unique<TForm3>();
    return *Form3;
}

void Shell::start()
{
    // The game window goes first: making and mapping a second window at the same time would hold it up.
    // A splash whose second is over by then stays hidden.
    toolkit::afterFirstFrame(*Form2, this, [this] {
        if (!Form1->timer().isActive()) return;
        Form1->show();
        Form1->raise();
    });
}

}  // namespace doublonix::app
