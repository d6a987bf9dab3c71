/*
 * Passes input from the mouse, the keyboard and the timers to the game session and shows what it
 * answers. Most handlers make one session call and give its Effects to apply(), which carries them
 * out in order on labels, board, timers, services and signals. The constructor builds the panel
 * before it lays out the board and sets up the keyboard, because both work on widgets and lists
 * filled there. Highlight, contrast and keyboard focus are the window's own state: they change how
 * things look, while clicks made by key go through the same handlers as the mouse.
 */
#include "ui/main_window/main_window.hpp"

#include "frontend/board_outlines.hpp"
#include "frontend/layout.hpp"
#include "toolkit/window_setup.hpp"
#include "ui/main_window/board_view.hpp"
#include "ui/widgets/design.hpp"
#include "ui/widgets/link_label.hpp"
#include "ui/widgets/shapes.hpp"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>

namespace doublonix::ui {

namespace {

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

/// Where the player's choices are kept: the contrast mode, so far.
QSettings playerSettings() { return QSettings(qtText(design::kApplicationTitle), qtText(design::kApplicationTitle)); }
// The saved choice is found under this key; with another spelling it would read as unset and the
// mode would start off.
const QString kContrastSetting = QStringLiteral("contrast");

/// A rectangle of the panel, in its place.
void makeShape(const design::Shape& shape, QWidget* panel)
{
    (new RectangleShape(qtText(shape.name), toolkit::toQColor(shape.fill), toolkit::toQColor(shape.outline), panel))
        ->setGeometry(qtRect(shape.rect));
}

}  // namespace

TForm2::TForm2(Deal deal, const toolkit::Services& services, QWidget* parent)
    : QWidget(parent), session_(std::move(deal)), services_(services)
{
    // log_ is declared before session_ and so is destroyed after it: the session's observer lasts
    // as long as the session does. Setting it first lets the log hear everything from the first
    // turn on.
    session_.setObserver(&log_);
    toolkit::setUpWindow(*this, QStringLiteral("Form2"), qtText(design::kGameWindowTitle));
    toolkit::setBackground(*this, toolkit::toQColor(design::kWindowColour));
    // Without tracking, Qt sends moves only while a button is down, and mouseMoveEvent could not
    // clear the highlight under a passing pointer.
    setMouseTracking(true);

    const QColor panel = toolkit::toQColor(design::kPanelColour);
    // Made before Panel2, the frame stands below it among the window's children, so only its
    // margin shows around the panel. It stays hidden until FormResize finds it should show.
    Shape11 = new RectangleShape(QStringLiteral("Shape11"), panel, panel, this);
    Shape11->resize(kPanelSize + 2 * QSize(design::kOuterFrameMargin, design::kOuterFrameMargin));
    Shape11->hide();
    buildControlPanel();
    LayoutBoard(session_.boardLayout());
    // The resize event runs FormResize, which moves Panel2 and Shape11, so both are built before
    // this.
    resize(kPanelSize);
    setUpKeyboard();

    contrastAction_ = new QAction(qtText(design::kContrastCaption), this);
    contrastAction_->setToolTip(qtText(design::kContrastHint));
    contrastAction_->setCheckable(true);
    contrastAction_->setShortcut(QKeySequence(qtText(design::kContrastShortcut), QKeySequence::PortableText));
    addAction(contrastAction_);
    // The saved state is set before toggled is connected, so that starting up does not write the
    // setting back; showContrast() is therefore called directly.
    contrastAction_->setChecked(playerSettings().value(kContrastSetting, false).toBool());
    showContrast(contrastAction_->isChecked());
    connect(contrastAction_, &QAction::toggled, this, [this](bool on) {
        playerSettings().setValue(kContrastSetting, on);
        showContrast(on);
    });

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    // This only sets the interval: the clock starts ticking when a Clock effect says Start.
    Timer1.setInterval(session_.clockIntervalMs());
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setSingleShot(true);
    Timer2.setInterval(1);
    connect(&Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    // The timer can fire only once the event loop runs, after the constructor has returned, so
    // whoever creates the window can connect to its signals before the first effects are applied.
    Timer2.start();
    replayTimer_.setTimerType(Qt::PreciseTimer);
    // One shot for each input: after replayInput() the timer runs again only if a ReplayInputDue
    // effect sets a new delay.
    replayTimer_.setSingleShot(true);
    connect(&replayTimer_, &QTimer::timeout, this, [this] { apply(session_.replayInput()); });
    connect(&workTimer_, &QTimer::timeout, this, &TForm2::continueWork);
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
    // Needs the text already in place, since an empty label gets no fill.
    fillBehindText(label, design);
    if (!design.hint.empty()) label.setToolTip(qtText(design.hint));
    // Comes after the font, which it measures, and after setGeometry, which would overwrite the
    // fitted size.
    if (design.autoSize) fitToText(&label);
    // Keeps the design's address, not a copy: it must outlive the window, so pass one of the
    // constants, never a temporary.
    labels_.emplace_back(&label, &design);
}

QLabel* TForm2::makeLabel(const design::PanelLabel& design)
{
    auto* label = new QLabel(qtText(design.text), Panel2);
    setUpLabel(*label, design);
    // Moving from a link onto a label leaves the link highlighted.
    label->setMouseTracking(true);
    // A plain label ignores moves, and Qt would pass them up to the window, whose mouseMoveEvent
    // clears the highlight.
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
        // ResetLinkColours() and HighlightLink() work through this list; a link left out of it
        // keeps its own colour under the pointer.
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
    (new BitmapPicture(qtText(design::kTitlePictureName), pictureResource(design::kTitlePictureFile), Panel2))
        ->setGeometry(qtRect(design::kTitlePicture));

    Label9 = makeLink(design::kGoLabel, &TForm2::Label9Click);
    Label5 = makeLink(design::kRulesLabel, &TForm2::Label5Click);
    Label6 = makeLink(design::kSizeLabel, &TForm2::Label6Click);
    Label1 = makeLabel(design::kLevelCaption);
    Label3 = makeLink(design::kLevelLabel, &TForm2::Label3Click);
    // Made before the score, so that the score is painted over the zeros.
    Label7 = makeLabel(design::kZerosLabel);
    Label8 = makeLink(design::kScoreLabel, &TForm2::Label8Click);
    Label11 = makeLabel(design::kSizeCaption);
    Label12 = makeLabel(design::kScoreCaption);

    makeShape(design::kBoardFrame, Panel2);
    Panel1 = new BoardView(session_.game().cells(), Panel2);
    Panel1->move(design::kBoardLeft, design::kBoardTop);
    connect(Panel1, &BoardView::cellClicked, this, &TForm2::CellClick);
    connect(Panel1, &BoardView::bareAreaHovered, this, &TForm2::ResetLinkColours);
    logFirstPaint(*Panel1);
}

void TForm2::LayoutBoard(const design::BoardLayout& layout) { Panel1->layoutBoard(layout); }

void TForm2::Label9Click() { apply(session_.go()); }

void TForm2::Timer1Timer() { apply(session_.tick()); }

void TForm2::CellClick(int cell) { apply(session_.clickCell(cell)); }

void TForm2::Label3Click() { apply(session_.clickLevel()); }

void TForm2::Timer2Timer()
{
    apply(session_.firstTurn());
    Timer2.stop();
}

void TForm2::Label6Click() { apply(session_.clickSize()); }

void TForm2::Label5Click() { apply(session_.clickRules()); }

void TForm2::Label8Click() { apply(session_.clickScore()); }

void TForm2::FarewellClose() { apply(session_.closeFarewell()); }

void TForm2::Watch(const std::string& code) { apply(session_.watch(code)); }

void TForm2::PlayFrom(Deal deal) { apply(session_.playFrom(std::move(deal))); }

void TForm2::Log::recorded(const GameRecord& record)
{
    GameLogger::recorded(record);
    // The session calls this from within one of its own methods, so directly connected slots run
    // before the window has applied that call's effects.
    emit window_.gameRecorded(record, window_.session_.watching());
}

void TForm2::continueWork()
{
    QElapsedTimer slice;
    slice.start();
    // Each turn does at least one call, so the work always advances. The time is checked only
    // between calls, so a slice may overrun by the length of one. The timer itself is stopped by a
    // Busy effect with an empty status.
    do apply(session_.continueWork(design::kWorkStepsPerCall));
    while (session_.busy() && slice.elapsed() < design::kWorkSliceMs);
}

void TForm2::apply(const Effects& effects)
{
    struct Apply {
        TForm2& window;

        void operator()(const effect::RepaintCells& repaint) const
        {
            // The session has finished its step before its effects are applied, so the outlines
            // are drawn from the game as it now stands. They are renewed first, so that the
            // repainted cells get the new lines.
            if (window.contrast_) window.Panel1->setOutlines(boardOutlines(window.session_.game()));
            window.Panel1->repaintCells(repaint.cells);
        }
        void operator()(const effect::ShowText& show) const { window.showText(show.role, qtText(show.text)); }
        void operator()(const effect::LayOutBoard& layout) const
        {
            window.LayoutBoard(design::BoardLayout(design::kCellSizes[layout.sizeIndex]));
        }
        void operator()(const effect::Beep& beep) const
        {
            for (int count = 0; count < beep.count; ++count) window.services_.beeper.beep();
        }
        void operator()(const effect::Clock& clock) const
        {
            // On a stopped timer Retime only stores the interval, and no tick comes until Start.
            switch (clock.action) {
            case ClockAction::Start: window.Timer1.start(clock.intervalMs); break;
            // A running QTimer restarts with its new interval, so the next tick comes one full interval later.
            case ClockAction::Retime: window.Timer1.setInterval(clock.intervalMs); break;
            case ClockAction::Stop: window.Timer1.stop(); break;
            }
        }
        void operator()(const effect::ShowBox& box) const
        {
            window.services_.boxes.show(box.kind, qtText(box.title), qtText(box.text));
        }
        void operator()(const effect::WriteScoreFile& write) const
        {
            // The content is the score's decimal digits: one byte each in any code page.
            const WriteResult result =
                window.services_.files.write(qtText(write.file.name), QByteArray::fromStdString(write.file.content));
            // The answer's own effects are applied here, nested, before the remaining effects of
            // the outer list.
            window.apply(window.session_.scoreFileWritten(result));
        }
        void operator()(const effect::ShowWindow& show) const
        {
            if (show.window == SessionWindow::Rules) emit window.rulesRequested();
            else emit window.farewellRequested();
        }
        void operator()(const effect::EndRun&) const { emit window.runEnded(); }
        void operator()(const effect::ReplayInputDue& due) const
        {
            // Tests whether there is a delay, not its value: a delay of 0 still starts the timer,
            // and only an absent one stops it.
            if (due.delayMs) window.replayTimer_.start(*due.delayMs);
            else window.replayTimer_.stop();
        }
        // The window has no controls for a watched game beside it: it is watched in the window as it stands.
        void operator()(const effect::WatchControls&) const {}
        void operator()(const effect::Busy& busy) const
        {
            // The window stays live while the work goes on, between its events; the pointer says it goes on.
            if (busy.status.empty()) {
                window.workTimer_.stop();
                window.unsetCursor();
            } else {
                // With an interval of 0 the timer fires each time the event loop has dealt with
                // its pending events, so clicks and painting come in between slices. Further Busy
                // effects with a status simply restart it.
                window.workTimer_.start(0);
                window.setCursor(Qt::BusyCursor);
            }
        }
    };
    // Apply has no catch-all overload, so a new kind of effect does not compile until it is
    // handled here.
    for (const Effect& effect : effects) std::visit(Apply{*this}, effect);
}

void TForm2::showText(design::LabelRole role, const QString& text)
{
    switch (role) {
    case design::LabelRole::Score:
        Label8->setText(text);
        fillBehindText(*Label8, design::kScoreLabel);
        fitToText(Label8);
        // Comes last because it needs the width just fitted to the new text: a longer score must
        // start further left to end at the same edge.
        Label8->move(design::scoreLeft(Label7->x(), Label7->width(), Label8->width()), Label8->y());
        break;
    case design::LabelRole::Level: Label3->setText(text); break;
    case design::LabelRole::Size:
        Label6->setText(text);
        // repaint() draws at once, where update() would wait for the event loop; the new size thus
        // shows before the answer's later effects run.
        Label6->repaint();
        break;
    default: break;
    }
    // A link's accessible name contains its text, so it is renewed with it; otherwise a screen
    // reader would go on reading the old score, level or size.
    for (const auto& [link, click] : keyboardLinks_)
        for (const auto& [label, look] : labels_)
            if (label == link && look->role == role) nameLink(*link, *look);
}

void TForm2::nameLink(LinkLabel& link, const design::PanelLabel& design)
{
    link.setAccessibleName(qtText(design::accessibleName(design, link.text().toStdString())));
}

void TForm2::showContrast(bool on)
{
    contrast_ = on;
    for (const auto& [label, look] : labels_)
        toolkit::setTextColour(*label, toolkit::toQColor(on ? design::contrastColour(*look) : look->colour));
    // The loop above leaves fonts alone; this also takes off an underline left from contrast mode,
    // and a highlight under the pointer goes until the next hover.
    ResetLinkColours();
    Panel1->setOutlines(on ? std::optional(boardOutlines(session_.game())) : std::nullopt);
    Panel1->update();
}

void TForm2::setUpKeyboard()
{
    // "GO !", then the level and the size it is played at, the rules, the score, and the board.
    keyboardLinks_ = {{Label9, &TForm2::Label9Click}, {Label3, &TForm2::Label3Click}, {Label6, &TForm2::Label6Click},
                      {Label5, &TForm2::Label5Click}, {Label8, &TForm2::Label8Click}};
    for (const auto& [link, click] : keyboardLinks_) {
        // The filter sees the link's events before the link does, so keys and focus are handled
        // here for all the controls.
        link->installEventFilter(this);
        for (const auto& [label, look] : labels_)
            if (label == link) nameLink(*link, *look);
    }
    Panel1->installEventFilter(this);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // The controls take the focus only once the keyboard asks for them: a window with a focused control
    // draws its text otherwise than one without, and a mouse player's window stays as the design draws it.
    // Tab then reaches them alone; a click leaves the focus where it was.
    const bool backwards = event->key() == Qt::Key_Backtab;
    // Qt first tries to move the focus itself, and Tab arrives here only when that finds no widget
    // to take it. The board's focus policy doubles as the mark that the set-up below has been
    // done.
    if ((event->key() != Qt::Key_Tab && !backwards) || Panel1->focusPolicy() != Qt::NoFocus) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Tab's order holds only between widgets that take the focus.
    QWidget* previous = nullptr;
    for (const auto& [link, click] : keyboardLinks_) {
        link->setFocusPolicy(Qt::TabFocus);
        if (previous) setTabOrder(previous, link);
        previous = link;
    }
    Panel1->setFocusPolicy(Qt::TabFocus);
    // previous is now the last link, Label8, so the order runs Label9, Label3, Label6, Label5,
    // Label8, Panel1. Shift+Tab therefore starts from the board.
    setTabOrder(previous, Panel1);
    QWidget* first = backwards ? static_cast<QWidget*>(Panel1) : keyboardLinks_.front().first;
    // The reason matters: eventFilter() takes the keyboard to be in use only on the two Tab
    // reasons.
    first->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void TForm2::setKeyboardInUse(bool inUse)
{
    keyboardInUse_ = inUse;
    showKeyboardFocus();
}

void TForm2::showKeyboardFocus()
{
    for (const auto& [link, click] : keyboardLinks_) link->setFocusFrameShown(keyboardInUse_ && link->hasFocus());
    // -1 stands for no cell. cursor_ keeps its place meanwhile, so the cursor comes back where it
    // was.
    Panel1->setCursorCell(keyboardInUse_ && Panel1->hasFocus() ? cursor_.cell() : -1);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // The event is not consumed, so the press still goes on to its link or the board.
    case QEvent::MouseButtonPress: setKeyboardInUse(false); break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Other reasons, such as the window becoming active again, leave keyboardInUse_ as it was:
        // the frame returns after a switch between programs only if the keyboard was in use
        // before.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt hands the focus over before it tells either widget: both see where it stands now.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) keyboardInUse_ = true;
        showKeyboardFocus();
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (watched == Panel1) {
            std::optional<BoardKey> boardKey;
            switch (key->key()) {
            case Qt::Key_Left: boardKey = BoardKey::Left; break;
            case Qt::Key_Right: boardKey = BoardKey::Right; break;
            case Qt::Key_Up: boardKey = BoardKey::Up; break;
            case Qt::Key_Down: boardKey = BoardKey::Down; break;
            default: if (press) boardKey = BoardKey::Press; break;
            }
            // Keys the board has no use for, Tab among them, go on to Qt's usual handling.
            if (!boardKey) break;
            setKeyboardInUse(true);
            if (const std::optional<int> cell = cursor_.key(*boardKey, key->isAutoRepeat())) CellClick(*cell);
            // setKeyboardInUse() drew the cursor before the key moved it; this shows it in its new
            // cell.
            showKeyboardFocus();
            return true;
        }
        if (!press) break;
        setKeyboardInUse(true);
        // A held key clicks a link once: its repeats are matched but skipped, and still consumed
        // by the return below.
        for (const auto& [link, click] : keyboardLinks_)
            if (watched == link && !key->isAutoRepeat()) (this->*click)();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::ResetLinkColours()
{
    for (LinkLabel* link : highlightedLinks_) {
        toolkit::setTextColour(*link, toolkit::toQColor(contrast_ ? design::kContrastTextColour : design::kPurple));
        // The font is set only where there is an underline to remove, as this runs on every move
        // over the bare window.
        if (link->font().underline()) {
            QFont font = link->font();
            font.setUnderline(false);
            link->setFont(font);
        }
    }
}

void TForm2::HighlightLink(LinkLabel* link)
{
    // Clears the other links first, so that at most one is highlighted.
    ResetLinkColours();
    if (!contrast_) {
        toolkit::setTextColour(*link, toolkit::toQColor(design::kYellow));
        return;
    }
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
}

void TForm2::mouseMoveEvent(QMouseEvent*) { ResetLinkColours(); }

void TForm2::mousePressEvent(QMouseEvent* event)
{
    // Covers presses on the bare window and panel; those on the links and the board are seen by
    // eventFilter().
    setKeyboardInUse(false);
    QWidget::mousePressEvent(event);
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::FormResize()
{
    const design::PanelPlacement placed = design::placePanel(width(), height());
    Panel2->move(placed.panelLeft, placed.panelTop);
    // The frame is moved even while hidden, so it is already in place when it shows.
    Shape11->move(placed.frameLeft, placed.frameTop);
    Shape11->setVisible(placed.frameShown);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The base class accepts the event, so the window closes whatever the session answers. No
    // timer is stopped here; that is left to the effects.
    QWidget::closeEvent(event);
    apply(session_.closeWindow());
}


}  // namespace doublonix::ui
