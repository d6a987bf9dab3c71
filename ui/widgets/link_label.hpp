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

    /// The dotted frame that says where the keyboard stands, which shows only while it is in use.
    void setFocusFrameShown(bool shown);

signals:
    void clicked();
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool focusFrameShown_ = false;
};

}  // namespace doublonix::ui
