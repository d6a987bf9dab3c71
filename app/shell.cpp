#include "app/shell.hpp"

#include "frontend/board_game_site.hpp"
#include "toolkit/qt_services.hpp"
#include "toolkit/window_setup.hpp"

#include <QDateTime>

namespace doublonix::app {

Shell::Shell(Deal deal, const toolkit::Services& services, const QUrl& boardGameSite,
             const QString& journalPath)
    : services_(services),
      boardGameSite_(boardGameSite),
      journalFile_(journalPath),
      journal_(journalFile_),
      Form1(std::make_unique<TForm1>()),
      Form2(std::make_unique<ui::TForm2>(std::move(deal), services)),
      menu_(new ui::GameMenu(*Form2, design::kGameSiteUrl))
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
    connect(Form2.get(), &ui::TForm2::runEnded, this, [this] {
        // The games that the file could not take yet are lost with the program, unless it takes them now.
        if (!journal_.writeHeld())
            services_.boxes.show(BoxKind::Failure, toolkit::qtText(design::kApplicationTitle),
                                 toolkit::qtText(design::kJournalLost));
        emit terminateRequested();
    });
    connect(menu_, &ui::GameMenu::journalRequested, this, [this] { journal().showInFront(); });
    // A game watched is another's, or one the journal holds already.
    connect(Form2.get(), &ui::TForm2::gameRecorded, this, [this](const GameRecord& record, bool watched) {
        if (watched) return;
        journal_.add(QDateTime::currentSecsSinceEpoch(), record);
        if (journalWindow_ && journalWindow_->isVisible()) journalWindow_->refresh();
    });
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

ui::JournalWindow& Shell::journal()
{
    if (!journalWindow_) {
        journalWindow_ = std::make_unique<ui::JournalWindow>(journal_, services_, design::kGameSiteUrl);
        connect(journalWindow_.get(), &ui::JournalWindow::watchRequested, Form2.get(),
                [this](const std::string& code) {
                    Form2->show();
                    Form2->raise();
                    Form2->activateWindow();
                    Form2->Watch(code);
                });
    }
    return *journalWindow_;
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
