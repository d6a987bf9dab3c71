#include "app/shell.hpp"

namespace doublonix::app {

Shell::Shell(RandomSource& random, const toolkit::Services& services, const QUrl& boardGameSite)
    : Form1(std::make_unique<TForm1>()),
      Form2(std::make_unique<ui::TForm2>(random, services)),
      Form6(std::make_unique<TForm6>(boardGameSite, services.urls)),
      Form3(std::make_unique<TForm3>())
{
    Form2->show();

    connect(Form1.get(), &TForm1::finished, Form2.get(), [this] {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    });
    connect(Form1.get(), &TForm1::closedEarly, this, &Shell::terminateRequested);
    connect(Form2.get(), &ui::TForm2::rulesRequested, Form3.get(), &TForm3::showInFront);
    connect(Form2.get(), &ui::TForm2::closed, Form6.get(), [this] { Form6->show(); });
    connect(Form6.get(), &TForm6::closed, this, &Shell::terminateRequested);
}

Shell::~Shell() = default;

void Shell::start()
{
    Form1->show();
    Form1->raise();
}

}  // namespace doublonix::app
