#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace doublonix::toolkit {

/// The modal boxes the game shows. Each returns when the player has closed the box; timers keep firing
/// meanwhile, which is why an end of game stops the tick timer before it opens its box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    /// Error icon, title "Erreur", one "OK" button: the end of a game.
    virtual void showError(const QString& text) = 0;
    /// Titled with the application's title, one "OK" button: a saved score.
    virtual void showInformation(const QString& text) = 0;
    /// Error icon, titled with the application's title, one "OK" button: an operation that failed.
    virtual void showFailure(const QString& text) = 0;
};

/// The system's default sound. Returns at once.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

/// Opens an address with the system's default handler; what the handler does is not examined.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

/// Writes a whole file or nothing: a failed write leaves any earlier file of that name as it was.
class FileWriter {
public:
    enum class Result {
        Written,
        CannotCreate,  ///< the file could not be created or opened for writing; nothing was touched
        WriteFailed,   ///< the bytes could not all be written (a full disk); nothing was left behind
    };
    virtual ~FileWriter() = default;
    virtual Result write(const QString& path, const QByteArray& bytes) = 0;
};

/// What the windows ask of the system, gathered so that tests can pass doubles for all of it.
struct Services {
    MessageBoxes& boxes;
    Beeper& beeper;
    UrlOpener& urls;
    FileWriter& files;
};

}  // namespace doublonix::toolkit
