#pragma once

#include "toolkit/services.hpp"

#include <QStringList>

#include <functional>

namespace doublonix::testing {

/// Services that record what the windows asked for, in one log, instead of showing or sounding anything:
/// "error: <text>", "information: <text>", "failure: <text>", "beep", "open: <url>".
/// A hook runs when a box would open, so a test can look at the screen as the player would then see it.
class FakeServices final : public toolkit::MessageBoxes,
                           public toolkit::Beeper,
                           public toolkit::UrlOpener,
                           public toolkit::FileWriter {
public:
    QStringList log;
    std::function<void()> onBox;
    /// What write() answers; when Written, the bytes are kept in `written`.
    WriteResult writeResult = WriteResult::Written;
    QString writtenPath;
    QByteArray written;

    toolkit::Services services() { return {*this, *this, *this, *this}; }

    void show(BoxKind kind, const QString&, const QString& text) override
    {
        if (onBox) onBox();
        switch (kind) {
        case BoxKind::Error: log << QStringLiteral("error: ") + text; break;
        case BoxKind::Information: log << QStringLiteral("information: ") + text; break;
        case BoxKind::Failure: log << QStringLiteral("failure: ") + text; break;
        }
    }
    void beep() override { log << QStringLiteral("beep"); }
    void open(const QUrl& url) override { log << QStringLiteral("open: ") + url.toString(); }
    WriteResult write(const QString& path, const QByteArray& bytes) override
    {
        if (writeResult == WriteResult::Written) {
            writtenPath = path;
            written = bytes;
        }
        return writeResult;
    }
};

}  // namespace doublonix::testing
