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
QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font)
{
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(geometry);
    memo->setFont(font);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->document()->setDocumentMargin(0);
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
    resize(kSize);
}

void LevelTablePicture::paintEvent(QPaintEvent*)
{
    const std::array<int, 4> columnLeft{0, 74, 148, kSize.width() - 1};
    constexpr int kHeaderHeight = 45;
    const int rowHeight = (kSize.height() - 1 - kHeaderHeight) / static_cast<int>(kLevels.size());

    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, kSize.width(), kHeaderHeight, toolkit::toQColor(design::kLevelTableHeaderColour));
    painter.setPen(Qt::black);
    painter.setFont(toolkit::sansSerifFont(11, true));
    for (std::size_t column = 0; column < design::kLevelTableHeaders.size(); ++column)
        painter.drawText(QRect(columnLeft[column], 0, columnLeft[column + 1] - columnLeft[column], kHeaderHeight),
                         Qt::AlignCenter, ui::qtText(design::kLevelTableHeaders[column]));
    painter.setFont(toolkit::sansSerifFont(11));
    for (std::size_t row = 0; row < kLevels.size(); ++row) {
        const Level& level = kLevels[row];
        const std::array<QString, 3> cells{ui::qtText(level.name), QString::number(level.intervalMs), QString::number(level.gain)};
        const int top = kHeaderHeight + static_cast<int>(row) * rowHeight;
        for (std::size_t column = 0; column < cells.size(); ++column)
            painter.drawText(QRect(columnLeft[column], top, columnLeft[column + 1] - columnLeft[column], rowHeight),
                             Qt::AlignCenter, cells[column]);
    }
    // The grid, over everything.
    const int bottom = kHeaderHeight + static_cast<int>(kLevels.size()) * rowHeight;
    for (int left : columnLeft) painter.drawLine(left, 0, left, bottom);
    painter.drawLine(0, 0, columnLeft.back(), 0);
    for (std::size_t row = 0; row <= kLevels.size(); ++row) {
        const int y = kHeaderHeight + static_cast<int>(row) * rowHeight;
        painter.drawLine(0, y, columnLeft.back(), y);
    }
}

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    toolkit::setUpWindow(*this, QStringLiteral("Form3"), ui::qtText(design::kRulesTitle));
    toolkit::setBackground(*this, Qt::white);
    resize(QSize(519, 445) - ui::kFrameAllowance);
    makeContents();
}

void TForm3::makeContents()
{
    QPlainTextEdit* title = makeMemo(this, "Memo1", ui::qtText(design::kRulesTitle), {0, 11, 505, 35},
                                     toolkit::sansSerifFont(24, true));
    QTextOption centred = title->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    title->document()->setDefaultTextOption(centred);

    makeMemo(this, "Memo2", ui::qtText(design::kRulesText), {38, 59, 429, 216}, toolkit::sansSerifFont(16, true));

    auto* caption = new QLabel(ui::qtText(design::kLevelTableCaption), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(56, 288, 109, 72);
    caption->setFont(toolkit::sansSerifFont(19));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    toolkit::setTextColour(*caption, toolkit::toQColor(design::kRulesColour));

    (new LevelTablePicture(this))->move(195, 277);
}

void TForm3::showInFront()
{
    show();
    raise();
    activateWindow();
}

}  // namespace doublonix::app
