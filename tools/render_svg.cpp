// Renders an SVG file to a PNG of the given size: the build makes every bitmap of the game with it (the
// icon theme's and the window icon's, the title picture's and the farewell illustration's), so the game
// needs no vector renderer while it runs.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s SOURCE.svg TARGET.png WIDTH [HEIGHT]\n", argv[0]);
        return 2;
    }
    // No application object: drawing the artwork's shapes into an image needs no platform, whose start-up
    // would look for a runtime folder that a build need not have. Text would need one, for its fonts; the
    // artwork has none, its letters are paths.
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int width = QByteArray(argv[3]).toInt();
    const int height = argc == 5 ? QByteArray(argv[4]).toInt() : width;
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "%s: cannot render %s at %d x %d pixels\n", argv[0], argv[1], width, height);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The standard screen's 96 dots per inch, which the file records; an image made without a screen would
    // record 100.
    constexpr int kDotsPerMetre = 3780;
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
