#pragma once

#include "frontend/design.hpp"
#include "toolkit/services.hpp"

#include <QTextLayout>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace doublonix::ui {
class LinkLabel;
}

namespace doublonix::app {

/// Text centred and word-wrapped in a fixed box, that can tell where any part of it stands once wrapped,
/// so that the link can lie exactly over the domain name at the end of the farewell text.
class WrappedCaption final : public QWidget {
public:
    /// The caption keeps `geometry`: its text is wrapped once, to that width.
    WrappedCaption(const QString& text, const QFont& font, QRect geometry, QWidget* parent);
    /// Where characters [start, start + length) stand, assuming they share one line.
    QRectF textRect(int start, int length) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextLayout layout_;
};

/// The farewell window that the game window opens when it is closed; closing it ends the program.
/// Its link opens the board game's web site with the system's default handler.
class TForm6 final : public QWidget {
    Q_OBJECT
public:
    TForm6(const QUrl& site, toolkit::UrlOpener& urls, QWidget* parent = nullptr);

    /// Precondition: the window has been shown.
    QLabel& link() const;

public slots:
    /// The link: opens the site; the farewell window stays open whatever the handler does.
    void Label5Click();

signals:
    void closed();

protected:
    /// A move over the window or one of its texts shows the arrow (`Label3MouseMove`).
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeContents();
    /// A text of the window, sized to fit at the top-left corner of `box`, of `Label` (a plain label or a link).
    template <typename Label>
    Label* makeLabel(const design::TextBox& box, const QString& text, const QColor& colour);

    QUrl site_;
    toolkit::UrlOpener& urls_;
    QWidget* Shape1 = nullptr;  // the photograph's white mount
    WrappedCaption* Label3 = nullptr;
    ui::LinkLabel* Label5 = nullptr;
};

}  // namespace doublonix::app
