#pragma once

#include "frontend/board_cursor.hpp"
#include "frontend/design.hpp"
#include "frontend/session.hpp"
#include "toolkit/services.hpp"
#include "ui/main_window/game_log.hpp"

#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

class QAction;
class QLabel;

namespace doublonix::ui {

class BoardView;
class LinkLabel;
class RectangleShape;

/// The game window. It mirrors the game session: each handler hands its input to the session and applies
/// the effects it answers with, in order: the board view repaints the game's cells, the labels show the
/// score, level and size, the tick timer starts, takes a new interval or stops, the services beep, show
/// boxes and write the score's file. No rule is decided here.
///
/// Handlers keep the names players and maintainers know the controls by (`Label9Click` is "GO !").
class TForm2 final : public QWidget {
    Q_OBJECT
public:
    TForm2(Deal deal, const toolkit::Services& services, QWidget* parent = nullptr);
    ~TForm2() override;

    const GameSession& session() const { return session_; }
    BoardView& board() const { return *Panel1; }
    const QTimer& tickTimer() const { return Timer1; }
    /// The contrast mode, on and off (design::kContrastShortcut), remembered in the player's settings;
    /// for a menu of the window to list.
    QAction* contrastAction() const { return contrastAction_; }

public slots:
    /// "GO !": starts a new game, whether or not one is running.
    void Label9Click();
    /// The tick timer: one tick of the running game.
    void Timer1Timer();
    /// The level label: the next level, at once, also during a game.
    void Label3Click();
    /// The one-shot timer at the first turn of the event loop: selects the first level.
    void Timer2Timer();
    /// The size label: the next cell size, with two beeps.
    void Label6Click();
    /// "Règle du jeu": asks for the rules window.
    void Label5Click();
    /// The score: writes it to its score file.
    void Label8Click();
    /// A click on board cell `cell`.
    void CellClick(int cell);
    /// The farewell window was closed: the run ends.
    void FarewellClose();
    /// Watches the recorded game of `code` (or of a link to it), played back at its level's rhythm.
    void Watch(const std::string& code);
    /// A new game at once, and the games after it, from `deal`: the day's challenge or a free run.
    void PlayFrom(Deal deal);

signals:
    void rulesRequested();
    /// The window was closed (and so hidden); a running game goes on behind the farewell.
    void farewellRequested();
    /// The program is to end.
    void runEnded();
    /// A game ended, played here or `watched`, with its record.
    void gameRecorded(const doublonix::GameRecord& record, bool watched);

protected:
    /// A move over the window's own surface clears the highlight (`FormMouseMove`).
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The keyboard on the panel's controls and the board: Enter or Space clicks a control, the arrows
    /// move the board's cursor; and whether the keyboard or the mouse is in use.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// `FormClose`: whatever closes the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControlPanel();
    /// A label of the panel; moves over it change nothing and go no further.
    QLabel* makeLabel(const design::PanelLabel& design);
    /// A label of the panel that calls `click` when clicked and shows that it is a link as its design says
    /// (the yellow highlight, the hand).
    LinkLabel* makeLink(const design::PanelLabel& design, void (TForm2::*click)());
    /// Sets up a label of the panel, link or not.
    void setUpLabel(QLabel& label, const design::PanelLabel& design);
    /// Places the panel and its outer frame for the window's outer size.
    void FormResize();
    void LayoutBoard(const design::BoardLayout& layout);
    void ResetLinkColours();
    void HighlightLink(LinkLabel* link);
    /// Shows a text of the panel; the score stands on the right edge of "0000000".
    void showText(design::LabelRole role, const QString& text);
    /// Does what the session answered, in order.
    void apply(const Effects& effects);
    /// One slice of the session's work under way, between two turns of the event loop.
    void continueWork();
    /// The panel's colours and the board's lines as the contrast mode is on or off.
    void showContrast(bool on);
    /// Tab's order over the controls, the names they are read by, and the keys that play them.
    void setUpKeyboard();
    /// The focus frame and the board's cursor show only while the keyboard is in use.
    void setKeyboardInUse(bool inUse);
    void showKeyboardFocus();
    /// A link's accessible name, from its design and the text it shows.
    void nameLink(LinkLabel& link, const design::PanelLabel& design);

    /// The game log, which hands each record on to gameRecorded() too.
    class Log final : public GameLogger {
    public:
        explicit Log(TForm2& window) : window_(window) {}
        void recorded(const GameRecord& record) override;

    private:
        TForm2& window_;
    };

    Log log_{*this};
    GameSession session_;
    toolkit::Services services_;

    RectangleShape* Shape11;
    QWidget* Panel2;
    BoardView* Panel1;
    LinkLabel* Label9;  // "GO !"
    LinkLabel* Label5;  // "Règle du jeu"
    LinkLabel* Label6;  // the cell size
    QLabel* Label1;     // "Niveau "
    LinkLabel* Label3;  // the level
    QLabel* Label7;     // the silver zeros behind the score
    LinkLabel* Label8;  // the score
    QLabel* Label11;  // "Dimension"
    QLabel* Label12;  // "s  c  o  r  e"
    std::vector<LinkLabel*> highlightedLinks_;
    /// Every label with its design, for the contrast mode's colours.
    std::vector<std::pair<QLabel*, const design::PanelLabel*>> labels_;
    /// The controls in Tab's order, with what Enter or Space does on each; the board's last.
    std::vector<std::pair<LinkLabel*, void (TForm2::*)()>> keyboardLinks_;
    QAction* contrastAction_;
    bool contrast_ = false;
    BoardCursor cursor_;
    bool keyboardInUse_ = false;
    QTimer Timer1;    // ticks of the running game
    QTimer Timer2;    // one shot, right after start-up
    QTimer replayTimer_;  // a watched record's next input between two ticks, when the session says it is due
    QTimer workTimer_;    // the session's work, a slice at each turn of the event loop
};

}  // namespace doublonix::ui
