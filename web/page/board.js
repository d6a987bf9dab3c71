// The board panel: a canvas painted from the module's cells, which tells where a point of the page falls in
// the design's pixels; which cell that is, the module says. Cell i is a square at (origin + edge × column,
// origin + edge × row); its outline, one pixel wider and higher, is drawn over the cells, so that
// neighbouring outlines share a line.

/** A $00BBGGRR cell value as a CSS colour. */
export function cssColour(value) {
  return `#${[value & 255, (value >> 8) & 255, (value >> 16) & 255]
    .map((channel) => channel.toString(16).padStart(2, '0'))
    .join('')}`;
}

export class BoardView {
  #canvas;
  #side;
  #colour;
  #gridColour;
  #columns; // cell i at row i / columns, column i % columns
  #edge = 0;
  #origin = 0;
  #pixelsPerUnit = 1;
  #cells = null; // until the game's module has come: the bare board
  #cursor = null; // the keyboard's cell, drawn while the keyboard is in use
  #cursorColour;
  #contrast; // the contrast mode's look: {outline, outlineWidth, alarm, alarmShown}
  #outlines = null; // the contrast mode's lines, a byte of sides per cell, while the mode is on
  #paintQueued = false;
  #painted = false; // whether the canvas holds a whole board, drawn by a full paint
  #fullPaintDue = true; // the size, the scale, the cursor or every cell changed since the last paint
  #changed = new Set(); // the cells to paint again, where no full paint is due
  // Until the canvas is first painted, the page's style sheet draws the bare board at the first cell size
  // under it, pixel for pixel as the canvas would, and shows through its untouched pixels.
  #styleSheetSize;
  #styleSheetShows = true;

  constructor(canvas, board, cursorColour, contrast) {
    this.#canvas = canvas;
    this.#cursorColour = cursorColour;
    this.#contrast = contrast;
    this.#side = board.side;
    this.#colour = board.colour;
    this.#gridColour = board.gridColour;
    this.#columns = board.columns;
    this.#styleSheetSize = board.sizes[0];
  }

  /**
   * Paints the board on the canvas from now on, even while it shows what the style sheet draws: the
   * canvas's first paint, which makes its pixels, is the costliest step of a start on a phone's dense
   * screen, and is best made while nothing waits for it rather than when the first piece comes.
   */
  takeOver() {
    this.#styleSheetShows = false;
    this.#queueFullPaint();
  }

  /** One of the design's cell sizes: {cell, origin}. */
  setCellSize({ cell, origin }) {
    this.#edge = cell;
    this.#origin = origin;
    this.#canvas.dataset.cellSize = String(cell);
    this.#canvas.dataset.origin = String(origin);
    this.#queueFullPaint();
  }

  /**
   * Backing pixels for one design pixel: the device's ratio times the layout's scale, so that a scaled
   * or high-density board stays sharp.
   */
  setPixelRatio(ratio) {
    this.#pixelsPerUnit = ratio;
    const backing = Math.max(1, Math.round(this.#side * ratio));
    this.#canvas.width = backing;
    this.#canvas.height = backing;
    this.#queueFullPaint();
  }

  /** The whole board, `cells` being every cell's $00BBGGRR value. */
  show(cells) {
    this.#cells = cells;
    this.#queueFullPaint();
  }

  /**
   * The cells `changed` of the board, `cells` being every cell's value: only those are painted again,
   * with their outlines, which is all a tick or a click changes.
   */
  repaint(cells, changed) {
    this.#cells = cells;
    for (const cell of changed) this.#changed.add(cell);
    this.#queuePaint();
  }

  /**
   * The contrast mode's lines, `outlines` holding each cell's sides (top 1, right 2, bottom 4, left 8), with
   * the cells of an end in the mode's colour; null while the mode is off. A line spreads into the cells
   * beside its own, so that while the mode is on every paint is a whole one.
   */
  setOutlines(outlines) {
    if (outlines === null && this.#outlines === null) return;
    this.#outlines = outlines;
    this.#queueFullPaint();
  }

  /** Draws the keyboard's cursor around cell `cell`, or none. */
  setCursor(cell) {
    if (cell === this.#cursor) return;
    this.#cursor = cell;
    this.#queueFullPaint();
  }

  /**
   * The board panel's pixel under a point of the page (client coordinates), as the design counts them
   * whatever the layout's scale: [x, y], or null while the board shows nothing.
   */
  pointAt(clientX, clientY) {
    const box = this.#canvas.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return null;
    return [
      Math.floor(((clientX - box.left) * this.#side) / box.width),
      Math.floor(((clientY - box.top) * this.#side) / box.height),
    ];
  }

  /** A design coordinate on the backing store's pixel grid. */
  #snap(units) {
    return Math.round(units * this.#pixelsPerUnit);
  }

  /**
   * Paints the board once the task at hand has made all its changes: a start or a turn changes the size,
   * the scale and the cells one after another, and each full paint of a phone's dense canvas counts.
   */
  #queueFullPaint() {
    this.#fullPaintDue = true;
    this.#queuePaint();
  }

  #queuePaint() {
    if (this.#paintQueued) return;
    this.#paintQueued = true;
    queueMicrotask(() => {
      this.#paintQueued = false;
      this.#paint();
    });
  }

  /** Whether the board stands as the style sheet draws it under the canvas: bare, at the first size. */
  #asTheStyleSheetDraws() {
    return this.#styleSheetShows && this.#cursor === null && this.#outlines === null && this.#edge === this.#styleSheetSize.cell &&
      this.#origin === this.#styleSheetSize.origin &&
      (!this.#cells || this.#cells.every((value) => cssColour(value) === this.#colour));
  }

  #paint() {
    if (this.#edge === 0 || this.#asTheStyleSheetDraws()) return;
    this.#styleSheetShows = false;
    // Opaque, and kept in memory rather than on the GPU: the board is small and is read back pixel by pixel.
    const context = this.#canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    if (this.#fullPaintDue || !this.#painted || this.#outlines) this.#paintWhole(context);
    else this.#paintChanged(context);
    this.#fullPaintDue = false;
    this.#painted = true;
    this.#changed.clear();
  }

  #lineAt(units) { return this.#snap(units); }
  #lineEnd(units) { return Math.max(this.#snap(units + 1), this.#snap(units) + 1); }
  /** The design coordinates of cell `cell`'s top left corner. */
  #cornerOf(cell) {
    return [this.#origin + this.#edge * (cell % this.#columns), this.#origin + this.#edge * Math.floor(cell / this.#columns)];
  }

  #fillCell(context, cell) {
    const [left, top] = this.#cornerOf(cell);
    const x = this.#lineAt(left);
    const y = this.#lineAt(top);
    const value = this.#cells[cell];
    context.fillStyle = this.#outlines && value === this.#contrast.alarm ? this.#contrast.alarmShown : cssColour(value);
    context.fillRect(x, y, this.#lineAt(left + this.#edge) - x, this.#lineAt(top + this.#edge) - y);
  }

  #paintWhole(context) {
    context.fillStyle = this.#colour;
    context.fillRect(0, 0, this.#canvas.width, this.#canvas.height);
    for (let cell = 0; this.#cells && cell < this.#cells.length; cell += 1) this.#fillCell(context, cell);
    // Outlines after all fills, one line for each edge that cells share.
    context.fillStyle = this.#gridColour;
    const first = this.#origin;
    const last = this.#origin + this.#edge * this.#columns;
    for (let line = 0; line <= this.#columns; line += 1) {
      const at = this.#origin + this.#edge * line;
      this.#line(context, at, first, last, true);
      this.#line(context, at, first, last, false);
    }
    if (this.#outlines) this.#paintOutlines(context);
    if (this.#cursor !== null) this.#paintCursor(context);
  }

  /** Each line covers its grid line and reaches the corners, so that the lines of a piece meet. */
  #paintOutlines(context) {
    const { outline, outlineWidth } = this.#contrast;
    const spread = Math.floor(outlineWidth / 2);
    const length = this.#edge + 1 + 2 * spread;
    const box = (left, top, width, height) => {
      const [x, y] = [this.#snap(left), this.#snap(top)];
      context.fillRect(x, y, Math.max(1, this.#snap(left + width) - x), Math.max(1, this.#snap(top + height) - y));
    };
    context.fillStyle = outline;
    for (let cell = 0; cell < this.#outlines.length; cell += 1) {
      const sides = this.#outlines[cell];
      if (sides === 0) continue;
      const [left, top] = this.#cornerOf(cell);
      const [near, far] = [-spread, this.#edge - spread];
      if (sides & 1) box(left + near, top + near, length, outlineWidth);
      if (sides & 4) box(left + near, top + far, length, outlineWidth);
      if (sides & 8) box(left + near, top + near, outlineWidth, length);
      if (sides & 2) box(left + far, top + near, outlineWidth, length);
    }
  }

  /**
   * The changed cells alone, each with its four outline lines, which its fill partly covers: the same pixels
   * as a whole paint gives.
   */
  #paintChanged(context) {
    for (const cell of this.#changed) {
      this.#fillCell(context, cell);
      const [left, top] = this.#cornerOf(cell);
      context.fillStyle = this.#gridColour;
      for (const at of [left, left + this.#edge]) this.#line(context, at, top, top + this.#edge, true);
      for (const at of [top, top + this.#edge]) this.#line(context, at, left, left + this.#edge, false);
    }
    // The cursor last, as a whole paint draws it: at a scale below one, its frame shares pixels with the
    // outlines of the cells beside its own.
    if (this.#cursor !== null) this.#paintCursor(context);
  }

  /** An outline line at `at`, vertical or not, from `from` to `to` and over the line that ends there. */
  #line(context, at, from, to, vertical) {
    const [x, y] = [this.#lineAt(at), this.#lineAt(from)];
    const [width, length] = [this.#lineEnd(at) - x, this.#lineEnd(to) - y];
    if (vertical) context.fillRect(x, y, width, length);
    else context.fillRect(y, x, length, width);
  }

  /** A frame two design pixels wide just inside the cursor cell's outline. */
  #paintCursor(context) {
    const left = this.#origin + this.#edge * (this.#cursor % this.#columns);
    const top = this.#origin + this.#edge * Math.floor(this.#cursor / this.#columns);
    const [x0, y0, x1, y1] = [left + 1, top + 1, left + this.#edge, top + this.#edge].map((units) => this.#snap(units));
    const width = Math.max(1, this.#snap(2));
    context.fillStyle = this.#cursorColour;
    context.fillRect(x0, y0, x1 - x0, width);
    context.fillRect(x0, y1 - width, x1 - x0, width);
    context.fillRect(x0, y0, width, y1 - y0);
    context.fillRect(x1 - width, y0, width, y1 - y0);
  }
}
