#pragma once

#include <QTimer>
#include <QWidget>

namespace doublonix::app {

/// The splash: a small title bar reading "Doublonix" that stands in front of the game window for about a
/// second after start-up. Closing it within that second ends the program.
class TForm1 final : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    const QTimer& timer() const { return Timer1; }

public slots:
    /// The splash's one tick: brings the game window forward and hides the splash for good.
    void Timer1Timer();

signals:
    void finished();
    void closedEarly();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer Timer1;
};

}  // namespace doublonix::app
