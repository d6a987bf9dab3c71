// The smallest Qt Widgets program, one window with one label: what the game's start-up time and memory
// are measured against. It reports when its window first paints, as the game's log does.
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            using namespace std::chrono;
            std::printf("window shown at %lld us since the epoch\n",
                        static_cast<long long>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()));
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Doublonix"));
    FirstPaint firstPaint;
    label.installEventFilter(&firstPaint);
    label.show();
    return QApplication::exec();
}
