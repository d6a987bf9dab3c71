#include "toolkit/fonts.hpp"

#include <QFontDatabase>
#include <QString>

namespace doublonix::toolkit {

namespace {

const QString kFamily = QStringLiteral("Liberation Sans");

QFont bundledFont(int pixelHeight, bool bold, bool italic)
{
    QFont font(kFamily);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace

void loadBundledFonts()
{
    for (const char* face : {"Regular", "Bold", "Italic"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face)));
}

QFont arialFont(int pixelHeight, bool bold) { return bundledFont(pixelHeight, bold, false); }

QFont sansSerifFont(int pixelHeight, bool bold, bool italic) { return bundledFont(pixelHeight, bold, italic); }

}  // namespace doublonix::toolkit
