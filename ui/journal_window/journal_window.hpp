#pragma once

#include "frontend/journal_view.hpp"
#include "toolkit/services.hpp"

#include <QTimer>
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace doublonix {
class JournalFile;
}

namespace doublonix::ui {

class ChartView;

/// "Mes parties": the views of the player's journal as the page shows them (each level's bests, each day's
/// challenge best, the last games, the chart, the run of days and the countdown to the next challenge),
/// each game with "Revoir" and "Partager", and the journal exported to a file or a file imported into it.
/// It lays the views out and words none of them.
class JournalWindow final : public QWidget {
    Q_OBJECT
public:
    /// The games' links lead to the page at `pageUrl`.
    JournalWindow(JournalFile& journal, const toolkit::Services& services, std::string pageUrl);
    ~JournalWindow() override;

    /// Reads the journal again, shows it and brings the window to the front.
    void showInFront();
    /// Reads the journal again and lays its views out.
    void refresh();
    /// Writes the journal to `path`, saying so where that fails.
    void exportTo(const QString& path);
    /// Merges the journal of the file at `path`, then says what that added, had already and refused.
    void importFrom(const QString& path);

    const JournalView& view() const { return view_; }
    /// The summary's lines and the notes about the file, as shown.
    QString summaryText() const;

signals:
    /// "Revoir" on the game of `code`.
    void watchRequested(const std::string& code);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    /// Reads the journal again and shows its summary, the countdown to the next challenge with it.
    void showSummary();
    void addSection(const JournalSection& section);
    void say(QWidget& where, std::string_view text);

    JournalFile& journal_;
    toolkit::Services services_;
    std::string pageUrl_;
    JournalView view_;
    QLabel* summary_;
    ChartView* chart_;
    QWidget* sections_;
    QVBoxLayout* sectionsLayout_;
    QTimer countdown_;  ///< the next minute of the countdown to the next challenge
};

}  // namespace doublonix::ui
