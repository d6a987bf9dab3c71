/*
 * Shows the journal as a summary, a chart and sections of games, and moves whole journals out to
 * files and in from them. The data flows through view_: showSummary reads the journal and rebuilds
 * it, then refresh fills the chart and the sections from it. A single-shot timer calls showSummary
 * alone to keep the countdown moving, and hiding the window stops that timer. An import ends in a
 * refresh, whereas an export reads the journal afresh and leaves the window as it is.
 */
#include "ui/journal_window/journal_window.hpp"

#include "frontend/design.hpp"
#include "frontend/journal_file.hpp"
#include "toolkit/window_setup.hpp"
#include "ui/journal_window/chart_view.hpp"
#include "ui/widgets/design.hpp"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolTip>
#include <QVBoxLayout>

namespace doublonix::ui {

using toolkit::qtText;

namespace {

QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// Ends the sentence with the file's name and a full stop, so `start` must bring its own space or
// punctuation before the name.
QString sentence(std::string_view start, const QString& fileName)
{
    return qtText(start) + fileName + QStringLiteral(".");
}

}  // namespace

// The journal is held by reference and must outlive the window. The widgets made here get a
// parent, which deletes them.
JournalWindow::JournalWindow(JournalFile& journal, const toolkit::Services& services, std::string pageUrl)
    : journal_(journal), services_(services), pageUrl_(std::move(pageUrl))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(qtText(design::kJournalWindowTitle));
    setAccessibleDescription(qtText(design::kJournalHint));
    resize(560, 640);

    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(summary_);
    chart_ = new ChartView(this);
    layout->addWidget(chart_);

    auto* scroll = new QScrollArea(this);
    // Lets the column of sections follow the width of the scroll area instead of keeping its own
    // size.
    scroll->setWidgetResizable(true);
    sections_ = new QWidget(scroll);
    sectionsLayout_ = new QVBoxLayout(sections_);
    scroll->setWidget(sections_);
    // The stretch of 1 gives the sections the height that is left when the window grows.
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(qtText(design::kExportCaption), this);
    auto* importButton = new QPushButton(qtText(design::kImportCaption), this);
    exportButton->setObjectName(QStringLiteral("Export"));
    importButton->setObjectName(QStringLiteral("Import"));
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    const QString filter = qtText(design::kJournalFileFilter);
    connect(exportButton, &QPushButton::clicked, this, [this, filter] {
        const QString path = QFileDialog::getSaveFileName(
            this, qtText(design::kExportCaption),
            QDir(documentsFolder()).filePath(qtText(design::kJournalFileName)), filter);
        // The path is empty when the player cancels the dialog, and then nothing happens.
        if (!path.isEmpty()) exportTo(path);
    });
    connect(importButton, &QPushButton::clicked, this, [this, filter] {
        const QString path =
            QFileDialog::getOpenFileName(this, qtText(design::kImportCaption), documentsFolder(), filter);
        if (!path.isEmpty()) importFrom(path);
    });

    // Each showSummary sets the timer again from the clock, so delays do not add up as they could
    // with a repeating timer.
    countdown_.setSingleShot(true);
    // Only the summary moves with the clock: the games' rows, and the keyboard's focus on one, stay.
    connect(&countdown_, &QTimer::timeout, this, &JournalWindow::showSummary);
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::showInFront()
{
    // Refreshing first means the window appears with current content, and it also restarts the
    // countdown that hiding had stopped. Raising and activating matter when the window is already
    // open behind others.
    refresh();
    show();
    raise();
    activateWindow();
}

void JournalWindow::refresh()
{
    // Has to come first: it fills view_, from which the chart and the sections below are built.
    showSummary();
    chart_->setLines(view_.chart, view_.chartTop);
    chart_->setVisible(!view_.chart.empty());

    // Empties the layout down to the stretch of the previous refresh, which has no widget, so that
    // deleting its null pointer does nothing. Deleting a section's box takes its labels and
    // buttons with it.
    while (QLayoutItem* item = sectionsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const JournalSection& section : view_.sections) addSection(section);
    // Keeps the sections together at the top when they do not fill the area.
    sectionsLayout_->addStretch();
}

void JournalWindow::showSummary()
{
    // Holds nothing when the journal cannot be read. The view is then made from an empty journal,
    // and a line added below tells the player why.
    const std::optional<Journal> journal = journal_.read();
    // One reading of the clock serves both the view and the timer. At 45.2 seconds past the minute
    // the wait is 60000 - 45200 + 50 = 14850 ms, which aims just past the turn of the minute.
    const QDateTime now = QDateTime::currentDateTime();
    // Asks for the offset at the given moment, not the present one, so that a summer game shown in
    // winter keeps its own local time.
    const UtcOffsetAt offsetAt = [](std::int64_t seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
    };
    view_ = journalView(journal.value_or(Journal()), now.toSecsSinceEpoch(), offsetAt, pageUrl_);

    QStringList lines;
    for (const std::string& line : view_.summary) lines << QString::fromStdString(line);
    if (!journal) lines << sentence(design::kJournalCannotRead, qtText(design::kJournalFileName));
    if (journal && !journal->unread().empty()) {
        const std::size_t count = journal->unread().size();
        lines << QString::number(count) +
                     qtText(count == 1 ? design::kUnreadLinesOne : design::kUnreadLinesMany);
    }
    if (journal_.holdsUnwritten()) lines << qtText(design::kJournalNotWritten);
    summary_->setText(lines.join(QLatin1Char('\n')));

    // The countdown moves on at each minute of the clock.
    if (view_.nextChallengeAt)
        countdown_.start(int(60'000 - now.toMSecsSinceEpoch() % 60'000) + 50);
    else
        countdown_.stop();
}

// Puts a title and its rows into one box, the unit that refresh later deletes.
void JournalWindow::addSection(const JournalSection& section)
{
    auto* box = new QWidget(sections_);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* title = new QLabel(QString::fromStdString(section.title), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    for (const JournalRow& row : section.rows) {
        auto* line = new QHBoxLayout;
        const QString text = QString::fromStdString(row.text);
        line->addWidget(new QLabel(text, box), 1);
        auto* watch = new QPushButton(qtText(design::kWatchCaption), box);
        auto* share = new QPushButton(qtText(design::kShareCaption), box);
        // A screen reader names the game with the button: "Revoir" alone would not say which.
        watch->setAccessibleName(qtText(design::kWatchCaption) + QStringLiteral(" : ") + text);
        share->setAccessibleName(qtText(design::kShareCaption) + QStringLiteral(" : ") + text);
        // The code is copied into the connection because `section` belongs to view_, which the
        // next showSummary replaces while this button may still be there.
        connect(watch, &QPushButton::clicked, this, [this, code = row.code] { emit watchRequested(code); });
        // The button itself is captured too, as the place where the confirmation pops up.
        connect(share, &QPushButton::clicked, this, [this, share, shareText = row.shareText] {
            QGuiApplication::clipboard()->setText(QString::fromStdString(shareText));
            say(*share, design::kShareTextCopied);
        });
        line->addWidget(watch);
        line->addWidget(share);
        layout->addLayout(line);
    }
    sectionsLayout_->addWidget(box);
}

QString JournalWindow::summaryText() const { return summary_->text(); }

void JournalWindow::exportTo(const QString& path)
{
    const std::optional<Journal> journal = journal_.read();
    const QString name = QFileInfo(path).fileName();
    // Stops before the target is touched, so a file already at `path` keeps its content. The
    // message names the journal's own file here, but the chosen file when writing fails.
    if (!journal) {
        services_.boxes.show(BoxKind::Failure, qtText(design::kApplicationTitle),
                             sentence(design::kJournalCannotRead, qtText(design::kJournalFileName)));
        return;
    }
    // Only a failure is reported; a successful export shows no box.
    if (services_.files.write(path, QByteArray::fromStdString(journal->text())) != WriteResult::Written)
        services_.boxes.show(BoxKind::Failure, qtText(design::kApplicationTitle),
                             sentence(design::kJournalCannotWrite, name));
}

void JournalWindow::importFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        services_.boxes.show(BoxKind::Failure, qtText(design::kApplicationTitle),
                             sentence(design::kJournalCannotRead, QFileInfo(path).fileName()));
        return;
    }
    // The size is checked before readAll, so a file over the limit is never loaded into memory. A
    // file of exactly the limit passes.
    if (file.size() > static_cast<qint64>(Journal::kMaxImportBytes)) {
        services_.boxes.show(BoxKind::Failure, qtText(design::kApplicationTitle),
                             sentence(design::kJournalTooBig, QFileInfo(path).fileName()));
        return;
    }
    const Journal other = Journal::read(file.readAll().toStdString());
    const std::optional<MergeCount> count = journal_.import(other);
    // Runs whether or not the import succeeded, and before the box opens, so the window behind the
    // message already shows the journal as it now stands.
    refresh();
    if (count)
        services_.boxes.show(BoxKind::Information, qtText(design::kApplicationTitle),
                             QString::fromStdString(mergeReport(*count)));
    else
        services_.boxes.show(BoxKind::Failure, qtText(design::kApplicationTitle),
                             sentence(design::kJournalCannotWrite, qtText(design::kJournalFileName)));
}

// Shows a short tooltip over the middle of `where`; unlike a box, it does not have to be
// dismissed.
void JournalWindow::say(QWidget& where, std::string_view text)
{
    QToolTip::showText(where.mapToGlobal(where.rect().center()), qtText(text), &where, {}, kSayMs);
}

void JournalWindow::hideEvent(QHideEvent* event)
{
    // A hidden window has no countdown to show, so it stops reading the journal each minute.
    countdown_.stop();
    QWidget::hideEvent(event);
}

}  // namespace doublonix::ui
