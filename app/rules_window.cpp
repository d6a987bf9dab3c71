#include "app/rules_window.hpp"

#include "engine/levels.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/colour_names.hpp"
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
    palette.setColor(QPalette::Text, toolkit::toQColor(ui::kNavy));
    memo->setPalette(palette);
    return memo;
}

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

LevelTablePicture::LevelTablePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    resize(kSize);
}

void LevelTablePicture::paintEvent(QPaintEvent*)
{
    // Header texts as the level table has always been headed; each word of the two long ones on a line.
    const std::array<QString, 3> headers{QStringLiteral("N i v e a u"), QStringLiteral("Fréquence\napparition\npentaminos"),
                                         QStringLiteral("Gain\nau\nscore")};
    const std::array<int, 4> columnLeft{0, 74, 148, kSize.width() - 1};
    constexpr int kHeaderHeight = 45;
    const int rowHeight = (kSize.height() - 1 - kHeaderHeight) / static_cast<int>(kLevels.size());

    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, kSize.width(), kHeaderHeight, toolkit::toQColor(ui::kHeaderViolet));
    painter.setPen(Qt::black);
    painter.setFont(toolkit::sansSerifFont(11, true));
    for (std::size_t column = 0; column < headers.size(); ++column)
        painter.drawText(QRect(columnLeft[column], 0, columnLeft[column + 1] - columnLeft[column], kHeaderHeight),
                         Qt::AlignCenter, headers[column]);
    painter.setFont(toolkit::sansSerifFont(11));
    for (std::size_t row = 0; row < kLevels.size(); ++row) {
        const Level& level = kLevels[row];
        const std::array<QString, 3> cells{fromView(level.name), QString::number(level.intervalMs), QString::number(level.gain)};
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
    toolkit::setUpWindow(*this, QStringLiteral("Form3"), QStringLiteral("Règle du jeu Doublonix"));
    toolkit::setBackground(*this, Qt::white);
    resize(QSize(519, 445) - ui::kFrameAllowance);
}

void TForm3::showEvent(QShowEvent* event)
{
    if (!madeContents_) makeContents();
    QWidget::showEvent(event);
}

void TForm3::makeContents()
{
    madeContents_ = true;
    QPlainTextEdit* title = makeMemo(this, "Memo1", QStringLiteral("Règle du jeu Doublonix"), {0, 11, 505, 35},
                                     toolkit::sansSerifFont(24, true));
    QTextOption centred = title->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    title->document()->setDefaultTextOption(centred);

    // Each line ends with a line break, and several keep their trailing space.
    const QString rules = QStringLiteral(
        "But du jeu: Tenir le plus longtemps possible en \n"
        "supprimant les formes en double.\n"
        "\n"
        "Action: Pour supprimer un doublon, il suffit de cliquer \n"
        "un pentamino qui apparait 2 fois sous la même forme \n"
        "même si sa couleur ou son orientation change.\n"
        "\n"
        "Cliquer un pentamino solitaire arrête la partie. La \n"
        "partie s'arrête également lorsque 2 pentaminos de \n"
        "même forme ont coexisté au delà d'une durée limite.\n");
    makeMemo(this, "Memo2", rules, {38, 59, 429, 216}, toolkit::sansSerifFont(16, true));

    auto* caption = new QLabel(QStringLiteral("paramètrage selon le niveau:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(56, 288, 109, 72);
    caption->setFont(toolkit::sansSerifFont(19));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    toolkit::setTextColour(*caption, toolkit::toQColor(ui::kNavy));

    (new LevelTablePicture(this))->move(195, 277);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
}

void TForm3::showInFront()
{
    show();
    raise();
    activateWindow();
}

}  // namespace doublonix::app
