/*
 * Paints the grid of coloured cells and turns mouse events into cell numbers. Drawing, partial
 * repaints and mouse handling all read the same layout, so a new layout moves them together. A
 * press stores its cell and the release compares against it, which tells a click from a drag.
 */
#include "ui/main_window/board_view.hpp"

#include "ui/widgets/design.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace doublonix::ui {

// Only a reference to `cells` is kept: the array has to stay in place for as long as the view
// paints.
BoardView::BoardView(const std::array<Colour, kCellCount>& cells, QWidget* parent) : QWidget(parent), cells_(cells)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(design::kBoardPanelSide, design::kBoardPanelSide);
    // Without tracking, Qt reports moves only while a button is down, and bareAreaHovered would
    // miss plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole exposed area; its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    QRegion region;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (changed.test(cell)) region += outlineRect(cell);
    if (!region.isEmpty()) repaint(region);
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), toolkit::toQColor(kEmptyColour));
    painter.setPen(QPen(toolkit::toQColor(design::kGridColour), 0));
    painter.setBrush(Qt::NoBrush);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const QRect outline = outlineRect(cell);
        if (!event->region().intersects(outline)) continue;
        painter.fillRect(cellRect(cell), toolkit::toQColor(cells_[cell]));
    }
    // Outlines after all fills: each shares its right and bottom lines with the next cells' outlines.
    for (int cell = 0; cell < kCellCount; ++cell) {
        const QRect outline = outlineRect(cell);
        // The outline drawn for a cell's rectangle reaches one pixel past it on the right and at
        // the bottom.
        if (event->region().intersects(outline)) painter.drawRect(cellRect(cell));
    }
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    pressedCell_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    // The test for 0 or more is needed because a press and a release on bare board both give -1
    // and would match.
    const bool click = event->button() == Qt::LeftButton && cell >= 0 && cell == pressedCell_;
    pressedCell_ = -1;
    if (click) emit cellClicked(cell);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    if (cellAt(event->position().toPoint()) < 0) emit bareAreaHovered();
}

}  // namespace doublonix::ui
