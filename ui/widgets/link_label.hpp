#pragma once

#include <QLabel>

namespace doublonix::ui {

/// A label that acts as a link. A left-button click released over it reports `clicked`; every mouse move
/// over it reports `hovered`, for the window to highlight it or show the hand, and goes no further, so
/// the widgets beneath never see it.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void clicked();
    void hovered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace doublonix::ui
