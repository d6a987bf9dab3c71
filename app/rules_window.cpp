/*
 * Builds the rules window from two text boxes, a caption and a painted table of levels. All of
 * them are children placed at fixed positions from the design constants, so no layout moves them.
 * The table keeps no state: each paint works out its columns and rows again from its size and the
 * engine's level list. The shell makes the window on the first request and then calls showInFront
 * for every request.
 */
#include "app/rules_window.hpp"

#include "engine/levels.hpp"
#include "toolkit/window_setup.hpp"
#include "ui/widgets/design.hpp"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace doublonix::app {

namespace {

/// A borderless text box in navy on white, as ordinary and editable as any other.
QPlainTextEdit* makeMemo(QWidget* parent, const design::TextBox& box, std::string_view text)
{
    auto* memo = new QPlainTextEdit(ui::qtText(text), parent);
    memo->setObjectName(ui::qtText(box.name));
    memo->setGeometry(ui::qtRect(box.rect));
    memo->setFont(ui::qtFont(box.font));
    memo->setFrameShape(QFrame::NoFrame);
    // With no scroll bars and no wrapping, lines break only where the text has a line break, and
    // nothing on screen marks text that runs past the box.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt's default document margin would push the text in from the corner of the box.
    memo->document()->setDocumentMargin(0);
    // The palette is a copy, so the changes take effect only once it is set back. Base is the
    // colour behind the text.
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, toolkit::toQColor(design::kRulesColour));
    memo->setPalette(palette);
    return memo;
}

}  // namespace

LevelTablePicture::LevelTablePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setGeometry(ui::qtRect(design::kLevelTable));
}

void LevelTablePicture::paintEvent(QPaintEvent*)
{
    const auto [left0, left1, left2] = design::kLevelTableColumnLefts;
    // The fourth entry is the right edge of the last column, so column k always spans entries k to
    // k + 1. Using width() - 1 keeps the closing grid line inside the widget.
    const std::array<int, 4> columnLeft{left0, left1, left2, width() - 1};
    constexpr int kHeaderHeight = design::kLevelTableHeaderHeight;
    // One pixel is held back for the bottom line, and the division drops any remainder. At height
    // 121 with a header of 20, eight levels would get (121 - 1 - 20) / 8 = 12 pixels each, leaving
    // the last 4 pixels white below the grid.
    const int rowHeight = (height() - 1 - kHeaderHeight) / static_cast<int>(kLevels.size());
    design::Font headerFont = design::kLevelTableFont;
    headerFont.bold = true;

    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, width(), kHeaderHeight, toolkit::toQColor(design::kLevelTableHeaderColour));
    painter.setPen(Qt::black);
    painter.setFont(ui::qtFont(headerFont));
    for (std::size_t column = 0; column < design::kLevelTableHeaders.size(); ++column)
        painter.drawText(QRect(columnLeft[column], 0, columnLeft[column + 1] - columnLeft[column], kHeaderHeight),
                         Qt::AlignCenter, ui::qtText(design::kLevelTableHeaders[column]));
    painter.setFont(ui::qtFont(design::kLevelTableFont));
    for (std::size_t row = 0; row < kLevels.size(); ++row) {
        const Level& level = kLevels[row];
        // The order here must match that of the headers, which are drawn by the same column index.
        const std::array<QString, 3> cells{ui::qtText(level.name), QString::number(level.intervalMs), QString::number(level.gain)};
        const int top = kHeaderHeight + static_cast<int>(row) * rowHeight;
        for (std::size_t column = 0; column < cells.size(); ++column)
            painter.drawText(QRect(columnLeft[column], top, columnLeft[column + 1] - columnLeft[column], rowHeight),
                             Qt::AlignCenter, cells[column]);
    }
    // The grid, over everything.
    const int bottom = kHeaderHeight + static_cast<int>(kLevels.size()) * rowHeight;
    // The lines use the black pen set for the header, and stop at the last row rather than at the
    // widget's edge.
    for (int left : columnLeft) painter.drawLine(left, 0, left, bottom);
    painter.drawLine(0, 0, columnLeft.back(), 0);
    // The `<=` gives one line more than there are rows: the first lies under the header, the last
    // closes the table.
    for (std::size_t row = 0; row <= kLevels.size(); ++row) {
        const int y = kHeaderHeight + static_cast<int>(row) * rowHeight;
        painter.drawLine(0, y, columnLeft.back(), y);
    }
}

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    toolkit::setUpWindow(*this, QStringLiteral("Form3"), ui::qtText(design::kRulesTitle));
    toolkit::setBackground(*this, Qt::white);
    resize(design::kRulesWidth, design::kRulesHeight);
    makeContents();
}

void TForm3::makeContents()
{
    QPlainTextEdit* title = makeMemo(this, design::kRulesHeading, design::kRulesTitle);
    // Setting the alignment on the document centres text typed later as well. Starting from the
    // current option keeps its other settings.
    QTextOption centred = title->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    title->document()->setDefaultTextOption(centred);

    makeMemo(this, design::kRulesBody, design::kRulesText);

    const design::TextBox& captionBox = design::kLevelTableCaptionBox;
    auto* caption = new QLabel(ui::qtText(design::kLevelTableCaption), this);
    caption->setObjectName(ui::qtText(captionBox.name));
    caption->setGeometry(ui::qtRect(captionBox.rect));
    caption->setFont(ui::qtFont(captionBox.font));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    toolkit::setTextColour(*caption, toolkit::toQColor(design::kRulesColour));

    // The picture sets its own geometry, and the parent deletes it, so no pointer is kept.
    new LevelTablePicture(this);
}

void TForm3::showInFront()
{
    // show() does nothing for a window that is already visible but covered; raise() then lifts it
    // and activateWindow() asks for the keyboard focus.
    show();
    raise();
    activateWindow();
}

}  // namespace doublonix::app
