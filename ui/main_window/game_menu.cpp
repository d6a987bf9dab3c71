/*
 * Turns the items of the window's context menu into calls on the window, the clipboard or a
 * signal. The constructor creates the actions, puts them on both menu and window, and connects the
 * ways of opening the menu. Records arriving through gameRecorded are kept in last_, from which
 * the copy item builds its link. Switching and watching go through the window's PlayFrom and
 * Watch, and the challenge item's caption is read back from the session's deal, so no second
 * record of the current mode is kept here.
 */
#include "ui/main_window/game_menu.hpp"

#include "frontend/challenge.hpp"
#include "frontend/design.hpp"
#include "toolkit/qt_services.hpp"
#include "ui/main_window/main_window.hpp"
#include "ui/widgets/design.hpp"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QToolTip>

namespace doublonix::ui {

GameMenu::GameMenu(TForm2& window, std::string pageUrl)
    : QObject(&window), window_(window), pageUrl_(std::move(pageUrl)), menu_(new QMenu(&window))
{
    menu_->setObjectName(QStringLiteral("GameMenu"));
    challenge_ = addItem(design::kChallengeLinkCaption, design::kChallengeShortcut);
    copyLink_ = addItem(design::kCopyLinkMenuItem, design::kCopyLinkShortcut);
    watch_ = addItem(design::kWatchMenuItem, design::kWatchShortcut);
    journal_ = addItem(design::kJournalMenuItem, design::kJournalShortcut);
    connect(challenge_, &QAction::triggered, this, &GameMenu::switchGames);
    connect(copyLink_, &QAction::triggered, this, &GameMenu::copyLastLink);
    connect(watch_, &QAction::triggered, this, &GameMenu::askForGame);
    connect(journal_, &QAction::triggered, this, &GameMenu::journalRequested);
    // The window's own toggle, which it keeps in the player's settings.
    menu_->addSeparator();
    menu_->addAction(window.contrastAction());
    // addItem gave the item the challenge caption; a window that starts on a challenge needs the
    // other one at once.
    showWhichGames();

    window.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { open(window_.mapToGlobal(at)); });
    // The keys that open a context menu, wherever the focus stands in the window.
    auto* keys = new QAction(&window);
    keys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    keys->setShortcutContext(Qt::WindowShortcut);
    window.addAction(keys);
    connect(keys, &QAction::triggered, this, [this] { open(window_.mapToGlobal(window_.rect().center())); });

    connect(&window, &TForm2::gameRecorded, this, [this](const GameRecord& record, bool) { last_ = record; });
}

QAction* GameMenu::addItem(std::string_view text, std::string_view shortcut)
{
    auto* item = new QAction(qtText(text), &window_);
    // PortableText reads key names the same way under every locale; native text would expect
    // translated ones.
    item->setShortcut(QKeySequence(qtText(shortcut), QKeySequence::PortableText));
    item->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works with the menu closed: the action stands on the window as well as in the menu.
    window_.addAction(item);
    menu_->addAction(item);
    return item;
}

// popup() returns at once, so the event loop and a running game go on under the open menu.
void GameMenu::open(const QPoint& global) { menu_->popup(global); }

void GameMenu::switchGames()
{
    if (window_.session().deal().isChallenge())
        window_.PlayFrom(Deal::freeRun(toolkit::clockSeed()));
    else
        window_.PlayFrom(Deal::challenge(utcDateAt(QDateTime::currentSecsSinceEpoch())));
    // PlayFrom has applied the session's answer by now, so the caption follows the new deal.
    showWhichGames();
}

void GameMenu::showWhichGames()
{
    challenge_->setText(qtText(window_.session().deal().isChallenge() ? design::kFreeGamesMenuItem
                                                                      : design::kChallengeLinkCaption));
}

void GameMenu::copyLastLink()
{
    if (!last_) {
        say(design::kNoLinkToCopy);
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(watchLink(pageUrl_, *last_)));
    say(design::kLinkCopied);
}

void GameMenu::askForGame()
{
    auto* dialog = new QInputDialog(&window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("WatchDialog"));
    dialog->setWindowTitle(qtText(design::kApplicationTitle));
    dialog->setLabelText(qtText(design::kWatchPrompt));
    dialog->setOkButtonText(qtText(design::kOkCaption));
    dialog->setCancelButtonText(qtText(design::kCancelCaption));
    const QString clipboard = QGuiApplication::clipboard()->text().trimmed();
    // The clipboard is offered only when it decodes to a record; other text leaves the field
    // empty.
    if (decodeRecord(clipboard.toStdString()).record) dialog->setTextValue(clipboard);
    connect(dialog, &QInputDialog::textValueSelected, &window_,
            [this](const QString& text) { window_.Watch(text.trimmed().toStdString()); });
    // open() does not wait for an answer: the text comes by signal on OK, Cancel sends nothing,
    // and the dialog deletes itself on closing.
    dialog->open();
}

void GameMenu::say(std::string_view text)
{
    QToolTip::showText(window_.mapToGlobal(window_.rect().center()), qtText(text), &window_, {}, kSayMs);
}

}  // namespace doublonix::ui
