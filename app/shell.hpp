#pragma once

#include "app/farewell_window.hpp"
#include "app/rules_window.hpp"
#include "app/splash_window.hpp"
#include "frontend/journal_file.hpp"
#include "toolkit/qt_journal_file.hpp"
#include "ui/journal_window/journal_window.hpp"
#include "ui/main_window/game_menu.hpp"
#include "ui/main_window/main_window.hpp"

#include <QObject>
#include <QUrl>

#include <memory>

namespace doublonix::app {

/// The program's windows and how they hand over to one another. Each is made once and kept until the
/// program ends: the splash and the game window at once, the farewell, rules and "Mes parties" windows when
/// first needed, so that a player waits for no more than the two windows that show at start. Each game
/// played to its end goes into the player's journal, the file at the path it is given.
///
/// The splash stands in front for about a second; closing it then ends the program. Closing the game
/// window shows the farewell window and leaves a running game running; closing the farewell window ends
/// the program.
class Shell final : public QObject {
    Q_OBJECT
public:
    Shell(Deal deal, const toolkit::Services& services, const QUrl& boardGameSite,
          const QString& journalPath);
    ~Shell() override;

    /// Puts the splash in front of the game window, which is already shown, once that has put its first
    /// frame on the screen.
    void start();

    TForm1& splash() const { return *Form1; }
    ui::TForm2& game() const { return *Form2; }
    /// Made by the first call.
    TForm6& farewell();
    /// Made by the first call.
    TForm3& rules();
    ui::GameMenu& menu() const { return *menu_; }
    /// "Mes parties"; made by the first call.
    ui::JournalWindow& journal();

signals:
    /// The program is to end.
    void terminateRequested();

private:
    const toolkit::Services services_;
    const QUrl boardGameSite_;
    // Before the windows, which may write to it until they go.
    toolkit::QtJournalFile journalFile_;
    JournalFile journal_;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<ui::TForm2> Form2;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<ui::JournalWindow> journalWindow_;
    ui::GameMenu* menu_;  // the game window's
};

}  // namespace doublonix::app
