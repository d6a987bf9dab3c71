#pragma once

#include "frontend/record.hpp"

#include <QObject>

#include <optional>
#include <string>

class QAction;
class QMenu;

namespace doublonix::ui {

class TForm2;

/// The game window's context menu, opened by a right click, the Menu key or Shift+F10, its items on the
/// window as actions with their shortcuts: the day's challenge, or back to free games; the last game's link
/// copied to the clipboard; a game to watch, from its link or code; "Mes parties…"; and the contrast mode.
/// Nothing of it shows in the window's design.
class GameMenu final : public QObject {
    Q_OBJECT
public:
    /// The games' links lead to the page at `pageUrl`.
    GameMenu(TForm2& window, std::string pageUrl);

    QMenu& menu() const { return *menu_; }
    /// The day's challenge, or back to free games, as the games now come.
    QAction& challengeItem() const { return *challenge_; }
    QAction& copyLinkItem() const { return *copyLink_; }
    QAction& watchItem() const { return *watch_; }
    QAction& journalItem() const { return *journal_; }

signals:
    /// "Mes parties…".
    void journalRequested();

private:
    QAction* addItem(std::string_view text, std::string_view shortcut);
    /// Opens the menu at `global`, or, from the keyboard, over the window's centre.
    void open(const QPoint& global);
    void switchGames();
    void showWhichGames();
    void copyLastLink();
    /// Asks for the link or code of a game to watch, with the clipboard's where it holds one.
    void askForGame();
    /// A brief word over the window.
    void say(std::string_view text);

    TForm2& window_;
    std::string pageUrl_;
    QMenu* menu_;
    QAction* challenge_;
    QAction* copyLink_;
    QAction* watch_;
    QAction* journal_;
    std::optional<GameRecord> last_;  ///< the game that ended last in the window, played or watched
};

}  // namespace doublonix::ui
