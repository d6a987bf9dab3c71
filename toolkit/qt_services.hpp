#pragma once

#include "toolkit/services.hpp"

#include <cstdint>

namespace doublonix::toolkit {

/// Boxes centred on the screen, as QMessageBox shows them without a parent.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(BoxKind kind, const QString& title, const QString& text) override;
};

class QtUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

/// Writes through QSaveFile: the bytes go to a temporary file that replaces the target only when every
/// byte was written and flushed.
class QtFileWriter final : public FileWriter {
public:
    WriteResult write(const QString& path, const QByteArray& bytes) override;
};

/// A seed for the game's random stream, from the clock, taken once when the game window is made.
std::uint64_t clockSeed();

}  // namespace doublonix::toolkit
