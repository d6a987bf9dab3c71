#include "app/splash_window.hpp"

#include "toolkit/window_setup.hpp"
#include "ui/widgets/design.hpp"

#include <QCloseEvent>
#include <QLabel>

namespace doublonix::app {

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Made first but shown after the game window has painted, the splash asks for its frame as it shows.
    toolkit::setUpWindow(*this, QStringLiteral("Form1"), ui::qtText(design::kApplicationTitle),
                         toolkit::AskFrameWhen::AtFirstShow);
    // The outer size is all title bar: the label below lies in a client area a window manager keeps at
    // its smallest height.
    resize(214, 1);

    auto* label = new QLabel(ui::qtText(design::kSplashText), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(toolkit::sansSerifFont(24, true));
    label->setGeometry(0, 0, 198, 29);
    label->setEnabled(false);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(design::kSplashMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1.start();
}

void TForm1::Timer1Timer()
{
    Timer1.stop();
    emit finished();
    hide();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closedEarly();
}

}  // namespace doublonix::app
