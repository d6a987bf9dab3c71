#pragma once

#include <QWidget>

namespace doublonix::app {

/// The picture of the level table beside the rules: a violet header, then one white row per level, drawn
/// from the engine's level table so that the picture and the game can never disagree.
class LevelTablePicture final : public QWidget {
public:
    /// In its place beside the rules.
    explicit LevelTablePicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The rules window, made once and only ever shown and hidden: what a player types into its text boxes
/// stays until the program ends.
class TForm3 final : public QWidget {
public:
    explicit TForm3(QWidget* parent = nullptr);
    /// Shows the window, bringing it to the front if it is already shown.
    void showInFront();

private:
    void makeContents();
};

}  // namespace doublonix::app
