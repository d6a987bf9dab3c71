/*
 * Paints a titled score chart from the lines and the axis top that setLines stores, keeping no
 * drawing between paints. The paint works from the edges inwards: the title fixes the top of the
 * plot, the legend its bottom and the width of the top score its left side, and the points are
 * then scaled into what remains.
 */
#include "ui/journal_window/chart_view.hpp"

#include "frontend/design.hpp"
#include "toolkit/colour_names.hpp"
#include "toolkit/window_setup.hpp"

#include <QPainter>
#include <QPainterPath>


namespace doublonix::ui {

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScoreChart"));
    setAccessibleName(toolkit::qtText(design::kChartTitle));
    setMinimumHeight(180);
}

void ChartView::setLines(std::vector<ChartLine> lines, std::int64_t top)
{
    lines_ = std::move(lines);
    top_ = top;
    // Only schedules a paint, which reads both fields later, so they must be set together.
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    painter.setPen(palette().text().color());
    painter.drawText(QRect(0, 0, width(), line), Qt::AlignHCenter, toolkit::qtText(design::kChartTitle));

    // Without lines the title stands alone, with neither legend nor axes.
    if (lines_.empty()) return;

    // The legend along the bottom, then the plot above it, the best score at its top left.
    int legendX = 4;
    const int legendY = height() - line;
    for (const ChartLine& chartLine : lines_) {
        const QString name = toolkit::qtText(chartLine.name);
        painter.fillRect(QRect(legendX, legendY + line / 4, line / 2, line / 2),
                         toolkit::toQColor(chartLine.colour));
        // Moves past the colour square and a gap of 4, then past the name and a gap of 12. With a
        // text height of 16 the first square starts at 4 and is 8 wide, so its name starts at 16.
        legendX += line / 2 + 4;
        painter.setPen(palette().text().color());
        painter.drawText(QPoint(legendX, legendY + metrics.ascent()), name);
        legendX += metrics.horizontalAdvance(name) + 12;
    }
    const QString top = QString::number(top_);
    // Only the top left corner of this rectangle is used; its size stays zero. The left margin
    // grows with the digits of the top score, so that the number fits beside the axis.
    const QRect plot(metrics.horizontalAdvance(top) + 8, line + 4, 0, 0);
    const QRect area(plot.topLeft(), QPoint(width() - 8, legendY - 6));
    painter.drawText(QPoint(4, area.top() + metrics.ascent()), top);
    painter.drawText(QPoint(4, area.bottom()), QStringLiteral("0"));
    painter.setPen(palette().mid().color());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    // `across` and `up` are fractions of the area, and y grows downwards on screen, hence the
    // subtraction. With a bottom of 123 and a height of 100, an `up` of 0.5 lands at 73.
    const auto place = [&](const ChartLine::Point& point) {
        return QPointF(area.left() + point.across * area.width(), area.bottom() - point.up * area.height());
    };
    for (const ChartLine& chartLine : lines_) {
        const QColor colour = toolkit::toQColor(chartLine.colour);
        QPainterPath path;
        for (const ChartLine::Point& point : chartLine.points)
            path.isEmpty() ? path.moveTo(place(point)) : path.lineTo(place(point));
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(colour);
        for (const ChartLine::Point& point : chartLine.points) painter.drawEllipse(place(point), 2.5, 2.5);
    }
}

}  // namespace doublonix::ui
