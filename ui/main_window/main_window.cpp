#include "ui/main_window/main_window.hpp"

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

/// A line of the game log begins with the monotonic time; qCInfo formats nothing while the log is off.
#define LOG_EVENT qCInfo(gameLog).noquote().nospace() << QString::number(monotonicMs(), 'f', 3) << " ms "

QString text(const Placement& placement) { return QString::fromStdString(placement.text()).trimmed(); }

/// A label that sizes itself to its text keeps its place and takes the text's width and line height;
/// an empty one stays 10 pixels wide.
void fitToText(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const int width = label->text().isEmpty() ? 10 : metrics.horizontalAdvance(label->text());
    label->resize(width, metrics.height());
}

/// A label paints the panel's colour behind its text as its design says, and nothing while it has no text.
void fillBehindText(QLabel& label, const design::PanelLabel& design)
{
    label.setAutoFillBackground(design.opaque && !label.text().isEmpty());
}

/// A rectangle of the panel, in its place.
void makeShape(const design::Shape& shape, QWidget* panel)
{
    (new RectangleShape(qtText(shape.name), toolkit::toQColor(shape.fill), toolkit::toQColor(shape.outline), panel))
        ->setGeometry(qtRect(shape.rect));
}

}  // namespace

TForm2::TForm2(RandomSource& random, const toolkit::Services& services, QWidget* parent)
    : QWidget(parent), game_(random), services_(services)
{
    toolkit::setUpWindow(*this, QStringLiteral("Form2"), qtText(design::kGameWindowTitle));
    toolkit::setBackground(*this, toolkit::toQColor(design::kWindowColour));
    setMouseTracking(true);

    const QColor panel = toolkit::toQColor(design::kPanelColour);
    Shape11 = new RectangleShape(QStringLiteral("Shape11"), panel, panel, this);
    Shape11->resize(kPanelSize + 2 * QSize(design::kOuterFrameMargin, design::kOuterFrameMargin));
    Shape11->hide();
    buildControlPanel();
    LayoutBoard(design::kCellSizes[0].cellEdge, design::kCellSizes[0].origin);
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

void TForm2::setUpLabel(QLabel& label, const design::PanelLabel& design)
{
    label.setObjectName(qtText(design.name));
    label.setFont(qtFont(design.font));
    label.setGeometry(qtRect(design.rect));
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setMargin(0);
    label.setWordWrap(design.wordWrap);
    toolkit::setTextColour(label, toolkit::toQColor(design.colour));
    toolkit::setBackground(label, toolkit::toQColor(design::kPanelColour));
    fillBehindText(label, design);
    if (!design.hint.empty()) label.setToolTip(qtText(design.hint));
    if (design.autoSize) fitToText(&label);
}

QLabel* TForm2::makeLabel(const design::PanelLabel& design)
{
    auto* label = new QLabel(qtText(design.text), Panel2);
    setUpLabel(*label, design);
    // Moving from a link onto a label leaves the link highlighted.
    label->setMouseTracking(true);
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

LinkLabel* TForm2::makeLink(const design::PanelLabel& design, void (TForm2::*click)())
{
    auto* link = new LinkLabel(qtText(design.text), Panel2);
    setUpLabel(*link, design);
    connect(link, &LinkLabel::clicked, this, click);
    if (design.handCursor) link->setCursor(Qt::PointingHandCursor);
    if (design.highlighted) {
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
    toolkit::setBackground(*Panel2, toolkit::toQColor(design::kPanelColour));
    // A move over the bare panel reaches the window, which clears the highlight.
    Panel2->setMouseTracking(true);

    // From bottom to top: the boxes that frame the labels and the title, the labels, then the board.
    for (const design::Shape& shape : design::kPanelShapes) makeShape(shape, Panel2);
    (new BitmapPicture(qtText(design::kTitlePictureName), QStringLiteral(":/assets/title.png"), Panel2))
        ->setGeometry(qtRect(design::kTitlePicture));

    Label9 = makeLink(design::kGoLabel, &TForm2::Label9Click);
    Label5 = makeLink(design::kRulesLabel, &TForm2::Label5Click);
    Label6 = makeLink(design::kSizeLabel, &TForm2::Label6Click);
    Label1 = makeLabel(design::kLevelCaption);
    Label3 = makeLink(design::kLevelLabel, &TForm2::Label3Click);
    Label7 = makeLabel(design::kZerosLabel);
    Label8 = makeLink(design::kScoreLabel, &TForm2::Label8Click);
    Label11 = makeLabel(design::kSizeCaption);
    Label12 = makeLabel(design::kScoreCaption);

    makeShape(design::kBoardFrame, Panel2);
    Panel1 = new BoardView(game_.cells(), Panel2);
    Panel1->move(design::kBoardLeft, design::kBoardTop);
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
    Label3->setText(qtText(level.name));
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
    sizeIndex_ = design::nextSizeIndex(sizeIndex_);
    const design::CellSize& size = design::kCellSizes[sizeIndex_];
    Label6->setText(qtText(size.caption));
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
    fillBehindText(*Label8, design::kScoreLabel);
    fitToText(Label8);
    Label8->move(Label7->x() + Label7->width() - Label8->width(), Label8->y());
}

void TForm2::ResetLinkColours()
{
    for (LinkLabel* link : highlightedLinks_) toolkit::setTextColour(*link, toolkit::toQColor(design::kPurple));
}

void TForm2::HighlightLink(LinkLabel* link)
{
    ResetLinkColours();
    toolkit::setTextColour(*link, toolkit::toQColor(design::kYellow));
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
