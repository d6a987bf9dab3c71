#pragma once

#include "frontend/session.hpp"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace doublonix::toolkit {

/// The modal boxes the game shows, with one "OK" button and the icon of their kind. show() returns when the
/// player has closed the box; timers keep firing meanwhile, which is why an end of game stops the tick
/// timer before it opens its box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(BoxKind kind, const QString& title, const QString& text) = 0;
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
/// A write that cannot create the file touches nothing; one whose bytes cannot all be written (a full disk)
/// leaves nothing behind.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    virtual WriteResult write(const QString& path, const QByteArray& bytes) = 0;
};

/// What the windows ask of the system, gathered so that tests can pass doubles for all of it.
struct Services {
    MessageBoxes& boxes;
    Beeper& beeper;
    UrlOpener& urls;
    FileWriter& files;
};

}  // namespace doublonix::toolkit
