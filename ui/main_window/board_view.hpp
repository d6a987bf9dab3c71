#pragma once

#include "engine/cell.hpp"
#include "engine/colour.hpp"
#include "frontend/board_outlines.hpp"
#include "frontend/layout.hpp"

#include <QWidget>

class QPainter;

#include <array>
#include <optional>

namespace doublonix::ui {

/// The board panel: paints the game's 100 cells with a one-pixel silver grid over them, where the design's
/// board layout places them, and reports which cell a click lands on. It holds no state of the game, only
/// a read-only view of its cells. The panel is the same size at every cell size; around smaller boards it
/// shows its own colour, which is the empty colour.
class BoardView final : public QWidget {
    Q_OBJECT
public:
    BoardView(const std::array<Colour, kCellCount>& cells, QWidget* parent);

    /// Places the 100 cells and their outlines (`LayoutBoard`): nothing but position and size changes.
    void layoutBoard(const design::BoardLayout& layout);
    int cellEdge() const { return layout_.cellEdge; }
    int origin() const { return layout_.origin; }

    /// Where cell i's label lies ("toto" + code).
    QRect cellRect(int cell) const;
    /// Where cell i's outline square lies ("ligne" + code).
    QRect outlineRect(int cell) const;
    /// The cell under a point, its outline included; -1 over bare board.
    int cellAt(QPoint point) const;

    /// Repaints the given cells at once, so that what changed is on screen before anything else happens.
    void repaintCells(const CellSet& changed);

    /// The contrast mode's lines, drawn over the grid with the end's cells in its colour; none while the
    /// mode is off. Takes effect with the next paint.
    void setOutlines(const std::optional<BoardOutlines>& outlines) { outlines_ = outlines; }
    /// The keyboard's cursor around `cell`, or none (-1), repainted at once.
    void setCursorCell(int cell);
    int cursorCell() const { return cursorCell_; }

signals:
    void cellClicked(int cell);
    /// The mouse moved over the board where no cell lies.
    void bareAreaHovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paintOutlines(QPainter& painter) const;
    void paintCursor(QPainter& painter) const;

    const std::array<Colour, kCellCount>& cells_;
    design::BoardLayout layout_{design::kCellSizes[0]};
    int pressedCell_ = -1;
    std::optional<BoardOutlines> outlines_;
    int cursorCell_ = -1;
};

}  // namespace doublonix::ui
