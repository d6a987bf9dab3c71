// The page's wiring: the module decides, the panel and the board show, the clock and the pointer ask.
// Handlers follow the desktop window's order of events, so that both front ends play alike.

import { BoardView } from './board.js';
import { Clock } from './clock.js';
import { MessageBoxes, RulesWindow, FarewellWindow, showSplash } from './dialogs.js';
import { ClickResult, loadEngine } from './engine.js';
import { arrangements, layOut } from './layout.js';
import { ControlPanel } from './panel.js';
import { Beeper } from './sound.js';

const byId = (id) => document.getElementById(id);

function applyTheme(design) {
  document.title = design.window.title;
  const root = document.documentElement.style;
  root.setProperty('--window-colour', design.window.colour);
  root.setProperty('--panel-colour', design.panel.colour);
  root.setProperty('--hover-colour', design.hoverColour);
  root.setProperty('--frame-margin', `${design.panel.frameMargin}px`);
  root.setProperty('--font-family', `"${design.fonts.family}"`);
  const themeColour = document.createElement('meta');
  themeColour.name = 'theme-color';
  themeColour.content = design.window.colour;
  document.head.append(themeColour);
}

/** Saves `text` as a download named `fileName`; returns the object URL to revoke once it is taken. */
function download(text, fileName) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  return url;
}

class GameWindow {
  #sizeIndex = 0;
  #pressedCell = null;

  /** The window as the design draws it; it plays once the game's module is attached. */
  constructor(design) {
    this.engine = null;
    this.design = design;
    this.stage = byId('stage');
    this.canvas = byId('board');
    this.clock = new Clock(() => this.tick());
    this.beeper = new Beeper();
    this.boxes = new MessageBoxes(design);
    this.rules = new RulesWindow(design);
    this.farewell = new FarewellWindow(design, () => this.farewellClosed());
    this.board = new BoardView(this.canvas, design.board);

    const closeButton = byId('close');
    closeButton.setAttribute('aria-label', design.close);
    closeButton.title = design.close;
    closeButton.addEventListener('click', () => this.closeWindow());

    const actions = {
      go: () => this.newGame(),
      level: () => this.nextLevel(),
      size: () => this.nextSize(),
      rules: () => this.rules.open(),
      score: () => this.saveScore(),
    };
    this.panel = new ControlPanel(
      design,
      { column: byId('column'), boardGroup: byId('board-group'), canvas: this.canvas, closeButton },
      actions,
    );

    this.canvas.addEventListener('pointerdown', (event) => {
      this.#pressedCell = event.button === 0 ? this.board.cellAt(event.clientX, event.clientY) : -1;
    });
    this.canvas.addEventListener('click', (event) => this.boardClicked(event));
    document.addEventListener('pointermove', (event) => this.pointerMoved(event));
  }

  /**
   * Shows the panel and the bare board as soon as the design is there, while the game's module and the
   * faces are still coming: the labels take their texts' widths when their faces have come, meanwhile
   * standing in the places the design gives them. Nothing takes a click until the module is attached.
   */
  show() {
    this.labelsFitted = this.panel.fitLabels();
    const choices = arrangements(this.design, this.panel.columnRect);
    const parts = { stage: this.stage, scaler: byId('scaler'), panel: byId('panel'), column: byId('column') };
    const fit = () => {
      const scale = layOut(parts, choices, this.design.panel.frameMargin);
      this.board.setPixelRatio(scale * window.devicePixelRatio);
    };
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    this.showSize();
    fit();
    parts.panel.inert = true;
    parts.panel.hidden = false;
    // When the board first reaches the screen: what `make bench-web` times the page's start by.
    requestAnimationFrame(() => performance.mark('board-shown'));
  }

  /** The game's module has come: the run starts, as the program's would. */
  async attach(engine) {
    this.engine = engine;
    this.newRun();
    byId('panel').inert = false;
    await this.labelsFitted;
  }

  /** What a new start of the program shows: a fresh game with the first level and the biggest cells. */
  newRun() {
    this.clock.stop();
    this.boxes.clear();
    this.rules.close();
    this.engine.init();
    this.#sizeIndex = 0;
    this.showSize();
    showSplash(this.design.splash);
    // The desktop selects the first level right after start-up, under its splash.
    this.nextLevel();
    this.showGame();
  }

  showGame() {
    this.board.show(this.engine.cells());
    this.panel.setText('score', this.engine.scoreCaption());
  }

  showSize() {
    const size = this.design.board.sizes[this.#sizeIndex];
    this.panel.setText('size', size.caption);
    this.board.setCellSize(size);
  }

  newGame() {
    this.engine.start();
    this.showGame();
    // A restart during a game keeps the clock's rhythm.
    if (!this.clock.running) this.clock.start(this.engine.tickInterval());
  }

  tick() {
    const ended = this.engine.tick();
    this.showGame();
    if (ended) this.endGame({ beep: true });
  }

  boardClicked(event) {
    const cell = this.board.cellAt(event.clientX, event.clientY);
    const pressed = this.#pressedCell;
    this.#pressedCell = null;
    // A press that moved to another cell before its release is no click.
    if (cell < 0 || (pressed !== null && pressed !== cell)) return;
    const result = this.engine.click(cell);
    if (result === ClickResult.offBoard) return;
    this.board.show(this.engine.cells());
    if (result === ClickResult.loneShape) this.endGame({ beep: false });
  }

  /** The clock stops first, then the beep, then the box, as on the desktop. */
  endGame({ beep }) {
    this.clock.stop();
    if (beep) this.beeper.beep();
    this.boxes.show({ title: this.design.errorTitle, text: this.engine.endMessage(), error: true });
  }

  nextLevel() {
    const row = this.engine.nextLevel();
    this.panel.setText('level', this.design.levels[row].name);
    this.clock.changeInterval(this.engine.tickInterval());
  }

  nextSize() {
    this.#sizeIndex = this.engine.nextSize(this.#sizeIndex);
    this.showSize();
    this.beeper.beep(2);
  }

  saveScore() {
    const fileName = this.engine.scoreFileName();
    if (!fileName) return;
    const url = download(this.engine.scoreCaption(), fileName);
    // The clock goes on under this box, as under the desktop's.
    this.boxes.show({
      title: this.design.appTitle,
      text: this.engine.scoreSavedMessage(),
      onClose: () => URL.revokeObjectURL(url),
    });
  }

  /** Closing the game window: the farewell, while a running game goes on unseen. */
  closeWindow() {
    this.stage.classList.add('away');
    this.farewell.open();
  }

  farewellClosed() {
    this.stage.classList.remove('away');
    this.newRun();
  }

  /**
   * A highlight label turns the hover colour as the pointer moves onto it; a move over any bare part of
   * the game window turns them all back. Cells and the other labels leave them as they are, and so do the
   * other windows.
   */
  pointerMoved(event) {
    const target = event.target;
    if (!(target instanceof Element) || target.closest('dialog, #splash, #close')) return;
    const label = this.panel.highlightable(target);
    if (label) {
      this.panel.highlight(label);
      return;
    }
    if (this.panel.isLabel(target)) return;
    if (target === this.canvas && this.board.cellAt(event.clientX, event.clientY) >= 0) return;
    this.panel.highlight(null);
  }
}

async function start() {
  const engineLoaded = loadEngine('doublonix.wasm');
  engineLoaded.catch(() => {}); // a failure is reported below, where it is awaited
  const design = JSON.parse(byId('design').textContent);
  applyTheme(design);
  const gameWindow = new GameWindow(design);
  gameWindow.show();
  await gameWindow.attach(await engineLoaded);
}

start().catch((error) => {
  byId('failure-reason').textContent = error?.message || String(error);
  byId('failure').hidden = false;
});

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
