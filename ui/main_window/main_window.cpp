#include "ui/main_window/main_window.hpp"

#include "toolkit/colour_names.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/window_setup.hpp"
#include "ui/main_window/board_view.hpp"
#include "ui/main_window/game_log.hpp"
#include "ui/main_window/score_recording.hpp"
#include "ui/widgets/design.hpp"
#include "ui/widgets/link_label.hpp"
#include "ui/widgets/shapes.hpp"

#include <QGuiApplication>
#include <QLabel>

namespace doublonix::ui {

namespace {

using toolkit::namedColour;

/// A line of the game log begins with the monotonic time; qCInfo formats nothing while the log is off.
#define LOG_EVENT qCInfo(gameLog).noquote().nospace() << QString::number(monotonicMs(), 'f', 3) << " ms "

QString text(const Placement& placement) { return QString::fromStdString(placement.text()).trimmed(); }
QColor value(Colour colour) { return toolkit::toQColor(colour); }

/// A label that sizes itself to its text keeps its place and takes the text's width and line height;
/// an empty one stays 10 pixels wide.
void fitToText(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const int width = label->text().isEmpty() ? 10 : metrics.horizontalAdvance(label->text());
    label->resize(width, metrics.height());
}

}  // namespace

TForm2::TForm2(RandomSource& random, const toolkit::Services& services, QWidget* parent)
    : QWidget(parent), game_(random), services_(services)
{
    toolkit::setUpWindow(*this, QStringLiteral("Form2"), QStringLiteral("Doublonix.exe"));
    toolkit::setBackground(*this, value(kWindowColour));
    setMouseTracking(true);

    Shape11 = new RectangleShape(QStringLiteral("Shape11"), value(kPanelColour), value(kPanelColour), this);
    Shape11->resize(kPanelSize + QSize(14, 14));
    Shape11->hide();
    buildControlPanel();
    LayoutBoard(kCellSizes[0].cellEdge, kCellSizes[0].origin);
    resize(kPanelSize);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(game_.tickIntervalMs());
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setSingleShot(true);
    Timer2.setInterval(1);
    connect(&Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    Timer2.start();
}

TForm2::~TForm2() = default;

void TForm2::setUpLabel(QLabel& label, const char* name, QRect geometry, const QFont& font, const QColor& colour,
                        bool autoSize)
{
    label.setObjectName(QLatin1String(name));
    label.setFont(font);
    label.setGeometry(geometry);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setMargin(0);
    toolkit::setTextColour(label, colour);
    toolkit::setBackground(label, value(kPanelColour));
    if (autoSize) fitToText(&label);
}

QLabel* TForm2::makeLabel(const char* name, const QString& text, QRect geometry, const QFont& font,
                          const QColor& colour, bool autoSize)
{
    auto* label = new QLabel(text, Panel2);
    setUpLabel(*label, name, geometry, font, colour, autoSize);
    // Moving from a link onto a label leaves the link highlighted.
    label->setMouseTracking(true);
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

LinkLabel* TForm2::makeLink(const char* name, const QString& text, QRect geometry, const QFont& font,
                            const QColor& colour, bool autoSize, void (TForm2::*click)(), int look)
{
    auto* link = new LinkLabel(text, Panel2);
    setUpLabel(*link, name, geometry, font, colour, autoSize);
    connect(link, &LinkLabel::clicked, this, click);
    if (look & kHandCursor) link->setCursor(Qt::PointingHandCursor);
    if (look & kHighlighted) {
        highlightedLinks_.push_back(link);
        connect(link, &LinkLabel::hovered, this, [this, link] { HighlightLink(link); });
    }
    return link;
}

void TForm2::buildControlPanel()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    toolkit::setBackground(*Panel2, value(kPanelColour));
    // A move over the bare panel reaches the window, which clears the highlight.
    Panel2->setMouseTracking(true);

    // From bottom to top: the boxes that frame the labels, the title, the labels, then the board.
    const QColor panel = value(kPanelColour);
    const QColor purple = namedColour("clPurple");
    const struct {
        const char* name;
        QRect geometry;
    } boxes[] = {{"Shape10", {374, 283, 219, 61}}, {"Shape9", {374, 283, 97, 61}}, {"Shape7", {373, 208, 219, 61}},
                 {"Shape8", {373, 208, 97, 61}}};
    for (const auto& box : boxes)
        (new RectangleShape(QLatin1String(box.name), panel, purple, Panel2))->setGeometry(box.geometry);
    (new BitmapPicture(QStringLiteral("Imagetoc"), QStringLiteral(":/assets/title.png"), Panel2))
        ->setGeometry(356, 10, 256, 90);
    (new RectangleShape(QStringLiteral("Shape4"), panel, purple, Panel2))->setGeometry(373, 133, 219, 61);
    (new RectangleShape(QStringLiteral("Shape6"), panel, purple, Panel2))->setGeometry(373, 113, 219, 31);

    const QFont big = toolkit::arialFont(35, true);
    const QFont caption = toolkit::arialFont(19);
    const QColor grey = value(kFrameColour);
    Label9 = makeLink("Label9", QStringLiteral("GO !"), {385, 219, 74, 41}, big, purple, true, &TForm2::Label9Click,
                      kHighlighted | kHandCursor);
    Label5 = makeLink("Label5", QStringLiteral("Règle du jeu"), {386, 290, 73, 49}, caption, purple, false,
                      &TForm2::Label5Click, kHighlighted);
    Label5->setWordWrap(true);
    Label6 = makeLink("Label6", QLatin1String(kCellSizes[0].caption), {472, 313, 119, 22}, caption, purple, false,
                      &TForm2::Label6Click, kHighlighted | kHandCursor);
    Label1 = makeLabel("Label1", QStringLiteral("Niveau "), {472, 217, 119, 22}, caption, grey, false);
    Label3 = makeLink("Label3", QStringLiteral("Label3"), {472, 240, 119, 22}, caption, purple, false,
                      &TForm2::Label3Click, kHighlighted | kHandCursor);
    Label7 = makeLabel("Label7", QStringLiteral("0000000"), {450, 151, 133, 41}, big, namedColour("clSilver"), true);
    Label8 = makeLink("Label8", QString(), {580, 151, 10, 41}, big, namedColour("clYellow"), true, &TForm2::Label8Click,
                      kHandCursor);
    Label8->setToolTip(QStringLiteral("Cliquez ici pour enregistrer votre score"));
    Label8->setAutoFillBackground(false);  // empty, it would blot out part of the last silver zero
    Label11 = makeLabel("Label11", QStringLiteral("Dimension"), {472, 289, 119, 22}, caption, grey, false);
    Label12 = makeLabel("Label12", QStringLiteral("s  c  o  r  e"), {463, 112, 122, 29},
                        toolkit::sansSerifFont(24, false, true), purple, true);
    Label12->setAutoFillBackground(false);

    auto* boardFrame = new RectangleShape(QStringLiteral("Shape5"), grey, namedColour("clSilver"), Panel2);
    boardFrame->setGeometry(13, 10, 339, 337);
    Panel1 = new BoardView(game_.cells(), Panel2);
    Panel1->move(22, 18);
    connect(Panel1, &BoardView::cellClicked, this, &TForm2::CellClick);
    connect(Panel1, &BoardView::bareAreaHovered, this, &TForm2::ResetLinkColours);
    logFirstPaint(*Panel1);
}

void TForm2::LayoutBoard(int cellEdge, int origin) { Panel1->layoutBoard(cellEdge, origin); }

void TForm2::Label9Click()
{
    LOG_EVENT << "new game";
    Panel1->repaintCells(game_.start());
    showScore();
    // Starting an already running timer would restart its rhythm; a restart during a game keeps it.
    if (!Timer1.isActive()) Timer1.start();
}

void TForm2::Timer1Timer()
{
    const TickOutcome outcome = game_.tick();
    LOG_EVENT << "tick: score " << outcome.score;
    if (outcome.spawn.placed)
        LOG_EVENT << "placed " << text(*outcome.spawn.placed) << " in "
                  << QString::fromStdString(toolkit::colourName(outcome.spawn.colour)) << " after "
                  << outcome.spawn.attempts << " attempt(s)";
    else
        LOG_EVENT << "nothing fitted in " << outcome.spawn.attempts << " attempts";
    showScore();
    showOutcome(outcome.spawn.changed, outcome.spawn.end, true);
}

void TForm2::CellClick(int cell)
{
    const ClickOutcome outcome = game_.click(cell);
    switch (outcome.result) {
    case ClickResult::NoPiece: LOG_EVENT << "click on cell " << cell << ": no piece"; break;
    case ClickResult::Removed:
        LOG_EVENT << "click on cell " << cell << ": removed " << outcome.removed.size() << " piece(s) of shape "
                  << outcome.removed.front().shape;
        break;
    case ClickResult::Unique: LOG_EVENT << "click on cell " << cell << ": lone shape"; break;
    }
    showOutcome(outcome.changed, outcome.end, false);
}

void TForm2::showOutcome(const CellSet& changed, const std::optional<EndOfGame>& end, bool beepAtEnd)
{
    Panel1->repaintCells(changed);
    if (!end) return;
    LOG_EVENT << (end->reason == EndReason::Age ? "end by age: " : "end on a lone shape: ")
              << QString::fromStdString(end->message);
    Timer1.stop();
    if (beepAtEnd) services_.beeper.beep();
    services_.boxes.showError(QString::fromStdString(end->message));
}

void TForm2::Label3Click()
{
    const Level& level = game_.nextLevel();
    Label3->setText(QString::fromUtf8(level.name.data(), static_cast<qsizetype>(level.name.size())));
    LOG_EVENT << "level " << Label3->text() << ": " << level.intervalMs << " ms a tick, " << level.gain << " points";
    // A running timer restarts with the new interval, so the next tick comes one full interval later.
    Timer1.setInterval(game_.tickIntervalMs());
}

void TForm2::Timer2Timer()
{
    Label3Click();
    Timer2.stop();
}

void TForm2::Label6Click()
{
    sizeIndex_ = (sizeIndex_ + 1) % static_cast<int>(kCellSizes.size());
    const CellSize& size = kCellSizes[sizeIndex_];
    Label6->setText(QLatin1String(size.caption));
    Label6->repaint();
    LayoutBoard(size.cellEdge, size.origin);
    services_.beeper.beep();
    services_.beeper.beep();
}

void TForm2::Label5Click() { emit rulesRequested(); }

void TForm2::Label8Click() { recordScore(Label8->text(), services_.files, services_.boxes); }

void TForm2::showScore()
{
    Label8->setText(QString::fromStdString(game_.scoreCaption()));
    Label8->setAutoFillBackground(true);
    fitToText(Label8);
    Label8->move(Label7->x() + Label7->width() - Label8->width(), Label8->y());
}

void TForm2::ResetLinkColours()
{
    for (LinkLabel* link : highlightedLinks_) toolkit::setTextColour(*link, namedColour("clPurple"));
}

void TForm2::HighlightLink(LinkLabel* link)
{
    ResetLinkColours();
    toolkit::setTextColour(*link, namedColour("clYellow"));
}

void TForm2::mouseMoveEvent(QMouseEvent*) { ResetLinkColours(); }

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::FormResize()
{
    // The rule counts in outer sizes, frame and title bar included, halved and truncated.
    const int outerWidth = width() + kFrameAllowance.width();
    const int outerHeight = height() + kFrameAllowance.height();
    const QSize frameSize = Shape11->size();
    const QSize holdingPanel = kPanelSize + kFrameAllowance;  // the outer size that just holds the panel
    Panel2->move(outerWidth > holdingPanel.width() ? (outerWidth - kPanelSize.width()) / 2 : 0,
                 outerHeight > holdingPanel.height() ? (outerHeight - kPanelSize.height()) / 2 : 0);
    if (outerWidth > kPanelSize.width() + 28) {
        Shape11->show();
        Shape11->move((outerWidth - frameSize.width()) / 2, Shape11->y());
    } else {
        Shape11->hide();
    }
    if (outerHeight > kPanelSize.height() + 54) Shape11->move(Shape11->x(), (outerHeight - frameSize.height()) / 2);
    else Shape11->hide();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}


}  // namespace doublonix::ui
