#pragma once

#include "toolkit/services.hpp"

#include <cstdint>

namespace doublonix::toolkit {

/// Boxes centred on the screen, as QMessageBox shows them without a parent.
class QtMessageBoxes final : public MessageBoxes {
public:
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showFailure(const QString& text) override;
};

class QtUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

/// Writes through QSaveFile: the bytes go to a temporary file that replaces the target only when every
/// byte was written and flushed.
class QtFileWriter final : public FileWriter {
public:
    Result write(const QString& path, const QByteArray& bytes) override;
};

/// The application's title, as the boxes show it: the game's own name, whatever its program file is called
/// ("Doublonix.exe" on Windows, "doublonix" on Linux).
QString applicationTitle();

/// A seed for the game's random stream, from the clock, taken once when the game window is made.
std::uint64_t clockSeed();

}  // namespace doublonix::toolkit
