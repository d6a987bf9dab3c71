#pragma once

#include "frontend/journal_view.hpp"

#include <QWidget>

#include <vector>

namespace doublonix::ui {

/// The scores of the journal's games over time, a line of its colour for each level, with the levels'
/// names as its legend.
class ChartView final : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    /// The view's lines, placed on a score axis from 0 to `top`.
    void setLines(std::vector<ChartLine> lines, std::int64_t top);
    const std::vector<ChartLine>& lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ChartLine> lines_;
    std::int64_t top_ = 0;
};

}  // namespace doublonix::ui
