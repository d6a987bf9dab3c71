// Where the panel stands in the viewport once the scripts have come; until then the style sheet stands it
// just so (web/site_writer.cpp, firstArrangement()), so that nothing moves when they come. On a desktop it
// stands at its own pixel size, centred, with its outer frame when there is room. A smaller screen scales
// it down whole; a narrow portrait screen gets a second arrangement, the right-hand column moved as a
// block below the board, when that makes the board bigger than scaling the desktop arrangement would.

/**
 * The two arrangements, from the design alone: the panel's size and where the column block, every part
 * but the board, stands.
 */
export function arrangements(design) {
  const [panelWidth, panelHeight] = design.panel.size;
  const [frameLeft, frameTop, frameWidth, frameHeight] = design.board.frame.rect;
  const columnRect = design.panel.column;
  const [, , columnWidth, columnHeight] = columnRect;
  // Below the board, the board's own margins are kept around it and between it and the column.
  const boardWidth = frameLeft + frameWidth + frameLeft;
  const boardHeight = frameTop + frameHeight + frameTop;
  const width = Math.max(boardWidth, columnWidth + 2 * frameLeft);
  return {
    desktop: { name: 'desktop', width: panelWidth, height: panelHeight, column: [columnRect[0], columnRect[1]] },
    portrait: {
      name: 'portrait',
      width,
      height: boardHeight + columnHeight + frameTop,
      column: [Math.floor((width - columnWidth) / 2), boardHeight],
    },
  };
}

function scaleToFit(arrangement, width, height) {
  return Math.min(1, width / arrangement.width, height / arrangement.height);
}

/** The arrangement that shows the board biggest in `width` × `height`, the desktop one on a tie. */
export function chooseArrangement({ desktop, portrait }, width, height) {
  const desktopScale = scaleToFit(desktop, width, height);
  const portraitScale = scaleToFit(portrait, width, height);
  return portraitScale > desktopScale
    ? { arrangement: portrait, scale: portraitScale }
    : { arrangement: desktop, scale: desktopScale };
}

/**
 * Lays the panel out in the stage: chooses the arrangement, scales it, centres it on whole pixels and
 * shows the outer frame while the stage is more than `frameRoom` wider and higher than the panel shows,
 * as the desktop window does. Returns the scale.
 */
export function layOut({ stage, scaler, panel, column }, choices, frameRoom) {
  const width = stage.clientWidth;
  const height = stage.clientHeight;
  const { arrangement, scale } = chooseArrangement(choices, width, height);
  const shownWidth = arrangement.width * scale;
  const shownHeight = arrangement.height * scale;

  panel.dataset.layout = arrangement.name;
  panel.style.width = `${arrangement.width}px`;
  panel.style.height = `${arrangement.height}px`;
  panel.style.transform = scale === 1 ? 'none' : `scale(${scale})`;
  column.style.left = `${arrangement.column[0]}px`;
  column.style.top = `${arrangement.column[1]}px`;

  scaler.style.width = `${shownWidth}px`;
  scaler.style.height = `${shownHeight}px`;
  scaler.style.left = `${Math.max(0, Math.floor((width - shownWidth) / 2))}px`;
  scaler.style.top = `${Math.max(0, Math.floor((height - shownHeight) / 2))}px`;

  const room = width > shownWidth + frameRoom && height > shownHeight + frameRoom;
  panel.classList.toggle('framed', room);
  return scale;
}
