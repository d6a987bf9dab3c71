#pragma once

#include "engine/game.hpp"
#include "frontend/design.hpp"
#include "toolkit/services.hpp"

#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;

namespace doublonix::ui {

class BoardView;
class LinkLabel;
class RectangleShape;

/// The game window. It mirrors the game: the board view paints the game's cells, the labels show its
/// score and level, and the tick timer runs exactly while the game does. Every rule stays in `Game`; the
/// window turns clicks and ticks into its operations and shows what they report.
///
/// Handlers keep the names players and maintainers know the controls by (`Label9Click` is "GO !").
class TForm2 final : public QWidget {
    Q_OBJECT
public:
    TForm2(RandomSource& random, const toolkit::Services& services, QWidget* parent = nullptr);
    ~TForm2() override;

    const Game& game() const { return game_; }
    BoardView& board() const { return *Panel1; }
    const QTimer& tickTimer() const { return Timer1; }
    int sizeIndex() const { return sizeIndex_; }

public slots:
    /// "GO !": starts a new game, whether or not one is running.
    void Label9Click();
    /// The tick timer: one tick of the running game.
    void Timer1Timer();
    /// The level label: the next level, at once, also during a game.
    void Label3Click();
    /// The one-shot timer right after start-up: selects the first level.
    void Timer2Timer();
    /// The size label: the next cell size, with two beeps.
    void Label6Click();
    /// "Règle du jeu": asks for the rules window.
    void Label5Click();
    /// The score: writes it to its score file.
    void Label8Click();
    /// A click on board cell `cell`.
    void CellClick(int cell);

signals:
    void rulesRequested();
    /// The window was closed (and so hidden); a running game goes on.
    void closed();

protected:
    /// A move over the window's own surface clears the highlight (`FormMouseMove`).
    void mouseMoveEvent(QMouseEvent* event) override;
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
    void LayoutBoard(int cellEdge, int origin);
    void ResetLinkColours();
    void HighlightLink(LinkLabel* link);
    /// Shows the score caption, its right edge on the right edge of "0000000".
    void showScore();
    /// Puts what an operation changed on screen; at an end, stops the ticks, beeps if that end does,
    /// and shows the end's box, in that order.
    void showOutcome(const CellSet& changed, const std::optional<EndOfGame>& end, bool beepAtEnd);

    Game game_;
    toolkit::Services services_;
    int sizeIndex_ = 0;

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
    QTimer Timer1;    // ticks of the running game
    QTimer Timer2;    // one shot, right after start-up
};

}  // namespace doublonix::ui
