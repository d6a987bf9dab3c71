#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace doublonix::ui {

/// A filled rectangle with a one-pixel outline, drawn on its container. It takes no mouse input: moves
/// and clicks over it reach the container beneath.
class RectangleShape final : public QWidget {
public:
    RectangleShape(const QString& name, const QColor& fill, const QColor& outline, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor outline_;
};

/// A bitmap picture stretched to the widget's size, taken at the screen's density from the variants beside
/// it ("title.png", "title@2x.png", …), which the build renders from the vector artwork. The bitmap is read
/// when it is first painted, and again only if the window moves to a screen of another density. Takes no
/// mouse input.
class BitmapPicture final : public QWidget {
public:
    BitmapPicture(const QString& name, const QString& resource, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    QPixmap picture_;
    qreal pictureDensity_ = 0;
};

}  // namespace doublonix::ui
