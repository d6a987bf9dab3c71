#include "toolkit/fonts.hpp"

#include <QFontDatabase>
#include <QResource>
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
    // Every character keeps its own advance: the faces kern pairs such as "11", which would pull a score's
    // digits off the silver zeros they stand on and make a text's width depend on its neighbours.
    font.setKerning(false);
    return font;
}

}  // namespace

void loadBundledFonts()
{
    // The faces are read in place from the program's resources: no copy, and only the parts of them that
    // are used are ever loaded from disk.
    for (const char* face : {"Regular", "Bold", "Italic"}) {
        const QResource resource(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face)));
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    }
}

QFont arialFont(int pixelHeight, bool bold) { return bundledFont(pixelHeight, bold, false); }

QFont sansSerifFont(int pixelHeight, bool bold, bool italic) { return bundledFont(pixelHeight, bold, italic); }

}  // namespace doublonix::toolkit
