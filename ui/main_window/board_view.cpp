#include "ui/main_window/board_view.hpp"

#include "ui/widgets/design.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace doublonix::ui {

BoardView::BoardView(const std::array<Colour, kCellCount>& cells, QWidget* parent) : QWidget(parent), cells_(cells)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(design::kBoardPanelSide, design::kBoardPanelSide);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::layoutBoard(int cellEdge, int origin)
{
    cellEdge_ = cellEdge;
    origin_ = origin;
    update();
}

QRect BoardView::cellRect(int cell) const
{
    return {origin_ + cellEdge_ * columnOf(cell), origin_ + cellEdge_ * rowOf(cell), cellEdge_, cellEdge_};
}

QRect BoardView::outlineRect(int cell) const { return cellRect(cell).adjusted(0, 0, 1, 1); }

int BoardView::cellAt(QPoint point) const
{
    const int x = point.x() - origin_;
    const int y = point.y() - origin_;
    const int extent = cellEdge_ * kBoardSide;
    // The closing line of the last column and row belongs to their outline squares, so to their cells.
    if (x < 0 || y < 0 || x > extent || y > extent) return -1;
    const int column = std::min(x / cellEdge_, kBoardSide - 1);
    const int row = std::min(y / cellEdge_, kBoardSide - 1);
    return row * kBoardSide + column;
}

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
    const bool click = event->button() == Qt::LeftButton && cell >= 0 && cell == pressedCell_;
    pressedCell_ = -1;
    if (click) emit cellClicked(cell);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    if (cellAt(event->position().toPoint()) < 0) emit bareAreaHovered();
}

}  // namespace doublonix::ui
