#include "toolkit/qt_services.hpp"

#include "frontend/design.hpp"
#include "toolkit/window_setup.hpp"

#include <QAbstractButton>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace doublonix::toolkit {

void QtMessageBoxes::show(BoxKind kind, const QString& title, const QString& text)
{
    QMessageBox box(kind == BoxKind::Information ? QMessageBox::NoIcon : QMessageBox::Critical, title, text,
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(qtText(design::kOkCaption));
    box.exec();
}

void QtUrlOpener::open(const QUrl& url) { QDesktopServices::openUrl(url); }

WriteResult QtFileWriter::write(const QString& path, const QByteArray& bytes)
{
    // A read-only file or a folder in the way cannot be replaced, whoever runs the game: QSaveFile would
    // rename over the one and fail late on the other.
    const QFileInfo target(path);
    const bool readOnly =
        target.exists() &&
        (!target.isWritable() ||
         !(target.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
    if (target.isDir() || readOnly) return WriteResult::CannotCreate;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteResult::CannotCreate;
    // commit() alone has been seen to report success over a truncated file on a full disk: check that
    // every byte went in and reached the disk before the file may replace the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();  // the temporary file goes with `file`, the old one stays
        return WriteResult::WriteFailed;
    }
    return file.commit() ? WriteResult::Written : WriteResult::WriteFailed;
}

std::uint64_t clockSeed() { return static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace doublonix::toolkit
