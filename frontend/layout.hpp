#pragma once

#include "engine/cell.hpp"
#include "frontend/design.hpp"

#include <algorithm>

namespace doublonix::design {

// The design's rules of place: where the board's cells stand and which one a point falls on, where the
// panel and its outer frame stand in the game window, where the score stands on its zeros. Every front end
// places its parts by these, and only measures and draws for itself.

/// The cells at one of the sizes, in the board panel's pixels. Cell i is the square of `cellEdge` at
/// (origin + edge × column, origin + edge × row); its outline square is one pixel wider and higher, so that
/// neighbouring outlines share a line.
struct BoardLayout {
    int cellEdge;
    int origin;

    constexpr explicit BoardLayout(const CellSize& size) : cellEdge(size.cellEdge), origin(size.origin) {}

    constexpr Rect cellRect(int cell) const
    {
        return {origin + cellEdge * columnOf(cell), origin + cellEdge * rowOf(cell), cellEdge, cellEdge};
    }
    constexpr Rect outlineRect(int cell) const
    {
        const Rect square = cellRect(cell);
        return {square.left, square.top, square.width + 1, square.height + 1};
    }
    /// The cell under the board panel's pixel (x, y), its outline included: the closing line of the last
    /// column and row belongs to their outline squares, so to their cells. -1 over bare board.
    constexpr int cellAt(int x, int y) const
    {
        const int right = x - origin;
        const int down = y - origin;
        const int extent = cellEdge * kBoardSide;
        if (right < 0 || down < 0 || right > extent || down > extent) return -1;
        const int column = right / cellEdge < kBoardSide ? right / cellEdge : kBoardSide - 1;
        const int row = down / cellEdge < kBoardSide ? down / cellEdge : kBoardSide - 1;
        return row * kBoardSide + column;
    }
};

/// The block of every part of the control panel but the board (its shapes, the title picture and the
/// labels), in the panel's pixels: what a narrow screen moves below the board as a whole.
constexpr Rect columnBlock()
{
    Rect block = kTitlePicture;
    const auto take = [&block](const Rect& rect) {
        const int right = std::max(block.left + block.width, rect.left + rect.width);
        const int bottom = std::max(block.top + block.height, rect.top + rect.height);
        block.left = std::min(block.left, rect.left);
        block.top = std::min(block.top, rect.top);
        block.width = right - block.left;
        block.height = bottom - block.top;
    };
    for (const Shape& shape : kPanelShapes) take(shape.rect);
    for (const PanelLabel& label : kPanelLabels) take(label.rect);
    return block;
}

/// Where the control panel and its outer frame `Shape11` stand in a game window's client area.
struct PanelPlacement {
    int panelLeft;
    int panelTop;
    bool frameShown;
    int frameLeft;  ///< meaningful while the frame shows
    int frameTop;
};

/// The window's rule (`FormResize`): it counts in outer sizes, frame and title bar included, halved and
/// truncated. The panel moves off the left or top edge only once the window is wider or higher than it
/// needs to hold it; the frame shows only while the client area is more than kOuterFrameRoom wider and
/// higher than the panel.
constexpr PanelPlacement placePanel(int clientWidth, int clientHeight)
{
    const int outerWidth = clientWidth + kFrameAllowanceWidth;
    const int outerHeight = clientHeight + kFrameAllowanceHeight;
    const int frameWidth = kPanelWidth + 2 * kOuterFrameMargin;
    const int frameHeight = kPanelHeight + 2 * kOuterFrameMargin;
    return {
        outerWidth > kPanelWidth + kFrameAllowanceWidth ? (outerWidth - kPanelWidth) / 2 : 0,
        outerHeight > kPanelHeight + kFrameAllowanceHeight ? (outerHeight - kPanelHeight) / 2 : 0,
        clientWidth > kPanelWidth + kOuterFrameRoom && clientHeight > kPanelHeight + kOuterFrameRoom,
        (outerWidth - frameWidth) / 2,
        (outerHeight - frameHeight) / 2,
    };
}

/// The score's left edge for a caption `scoreWidth` wide: its right edge on the right edge of the zeros
/// "0000000", which stand at `zerosLeft`, `zerosWidth` wide as their face draws them.
constexpr int scoreLeft(int zerosLeft, int zerosWidth, int scoreWidth) { return zerosLeft + zerosWidth - scoreWidth; }

}  // namespace doublonix::design
