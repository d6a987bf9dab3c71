/*
 * Paints the board from a reference to the game's cells and turns mouse events into signals. The
 * layout answers where a cell lies and which cell a point hits, so painting and clicking agree at
 * each cell size. A change of layout waits for the next paint, while changed cells and cursor
 * moves are painted before the call returns. A click takes two events, with pressedCell_ carrying
 * the pressed cell from one to the other.
 */
#include "ui/main_window/board_view.hpp"

#include "ui/widgets/design.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace doublonix::ui {

// The array is not copied: it must outlive the view, and a change in it shows only once the cells
// are repainted.
BoardView::BoardView(const std::array<Colour, kCellCount>& cells, QWidget* parent) : QWidget(parent), cells_(cells)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(design::kBoardPanelSide, design::kBoardPanelSide);
    // Without tracking, moves would arrive only while a button is held, and hovering over bare
    // board would go unreported.
    setMouseTracking(true);
    // Promises Qt that each paint covers all of its area, which the first fill in paintEvent does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(qtText(design::kBoardName));
}

void BoardView::layoutBoard(const design::BoardLayout& layout)
{
    layout_ = layout;
    update();
}

QRect BoardView::cellRect(int cell) const { return qtRect(layout_.cellRect(cell)); }

QRect BoardView::outlineRect(int cell) const { return qtRect(layout_.outlineRect(cell)); }

int BoardView::cellAt(QPoint point) const { return layout_.cellAt(point.x(), point.y()); }

void BoardView::repaintCells(const CellSet& changed)
{
    // The contrast mode's lines stand out from the grid line into the cells beside it.
    const int spread = outlines_ ? design::kOutlineWidth / 2 : 0;
    QRegion region;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (changed.test(cell)) region += outlineRect(cell).adjusted(-spread, -spread, spread, spread);
    // Uses repaint and not update, since update would leave the painting to the event loop.
    if (!region.isEmpty()) repaint(region);
}

void BoardView::setCursorCell(int cell)
{
    if (cell == cursorCell_) return;
    const int before = cursorCell_;
    // Must change before the repaints: the first one then paints the old cell without its frame,
    // the second the new cell with it. The frame lies inside the outline, so these two squares are
    // enough.
    cursorCell_ = cell;
    if (before >= 0) repaint(outlineRect(before));
    if (cell >= 0) repaint(outlineRect(cell));
}

// Paints in layers: empty colour, cell fills, grid, contrast lines, cursor. Cells outside the
// region to repaint are skipped.
void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), toolkit::toQColor(kEmptyColour));
    painter.setPen(QPen(toolkit::toQColor(design::kGridColour), 0));
    painter.setBrush(Qt::NoBrush);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const QRect outline = outlineRect(cell);
        if (!event->region().intersects(outline)) continue;
        const Colour colour = outlines_ ? design::contrastCellColour(cells_[cell]) : cells_[cell];
        painter.fillRect(cellRect(cell), toolkit::toQColor(colour));
    }
    // Outlines after all fills: each shares its right and bottom lines with the next cells' outlines.
    for (int cell = 0; cell < kCellCount; ++cell) {
        const QRect outline = outlineRect(cell);
        // With a one-pixel pen drawRect reaches one pixel past the rectangle at the right and the
        // bottom, which is why the test uses the larger outline square.
        if (event->region().intersects(outline)) painter.drawRect(cellRect(cell));
    }
    if (outlines_) paintOutlines(painter);
    if (cursorCell_ >= 0) paintCursor(painter);
}

void BoardView::paintOutlines(QPainter& painter) const
{
    // Each line covers its grid line and reaches the corners, so that the lines of a piece meet.
    const int width = design::kOutlineWidth;
    // Centres an odd width on the grid line. For a width of 3, a cell edge of 30 and a square
    // starting at 10, the spread is 1 and the length 33; the left line covers 9 to 11, the right
    // one 39 to 41, and the horizontal ones run from 9 to 41.
    const int spread = width / 2;
    const int length = layout_.cellEdge + 1 + 2 * spread;
    const QColor colour = toolkit::toQColor(design::kOutlineColour);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // One bit for each side, so a cell may have several lines or none.
        const std::uint8_t sides = (*outlines_)[cell];
        if (sides == 0) continue;
        const QRect square = cellRect(cell);
        const int left = square.left() - spread;
        const int top = square.top() - spread;
        const int right = square.left() + layout_.cellEdge - spread;
        const int bottom = square.top() + layout_.cellEdge - spread;
        if (sides & kTopSide) painter.fillRect(left, top, length, width, colour);
        if (sides & kBottomSide) painter.fillRect(left, bottom, length, width, colour);
        if (sides & kLeftSide) painter.fillRect(left, top, width, length, colour);
        if (sides & kRightSide) painter.fillRect(right, top, width, length, colour);
    }
}

void BoardView::paintCursor(QPainter& painter) const
{
    // As the page draws it: a frame two pixels wide just inside the cell's outline, in the hover colour.
    const QRect square = cellRect(cursorCell_);
    // For a square starting at 10 with an edge of 30 this spans 11 to 39, between the grid lines
    // at 10 and 40. QRect's bottom() and right() are the last pixels inside, so taking 1 off gives
    // the first of the last two.
    const QRect inside(square.left() + 1, square.top() + 1, layout_.cellEdge - 1, layout_.cellEdge - 1);
    const QColor colour = toolkit::toQColor(design::kYellow);
    painter.fillRect(inside.left(), inside.top(), inside.width(), 2, colour);
    painter.fillRect(inside.left(), inside.bottom() - 1, inside.width(), 2, colour);
    painter.fillRect(inside.left(), inside.top(), 2, inside.height(), colour);
    painter.fillRect(inside.right() - 1, inside.top(), 2, inside.height(), colour);
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    // Another button or a press on bare board stores -1, which also drops a left press still
    // waiting for its release.
    pressedCell_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    // The release must hit the cell that was pressed, so dragging off it cancels the click.
    // Testing `cell >= 0` matters because a press and a release on bare board would match as -1
    // and -1.
    const bool click = event->button() == Qt::LeftButton && cell >= 0 && cell == pressedCell_;
    // Cleared before the signal, so whatever runs in response finds no press pending.
    pressedCell_ = -1;
    if (click) emit cellClicked(cell);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    // Sent for each move over bare board, not just on entering it, so receivers must cope with
    // repeats.
    if (cellAt(event->position().toPoint()) < 0) emit bareAreaHovered();
}

}  // namespace doublonix::ui
