// The page's wiring: the pointer, the keys and the clock hand their inputs to the module's session, and the
// page applies the effects it answers with, in their order: the panel and the board show, the clock starts,
// takes a new interval or stops, the speaker beeps, boxes and windows open, the score downloads.

import { BoardView } from './board.js';
import { Clock } from './clock.js';
import { MessageBoxes, showSplash } from './dialogs.js';
import { WriteResult, loadEngine, loadJournal } from './engine.js';
import { arrangements, layOut } from './layout.js';
import { Extras, contrastChosen, shareGame } from './extras.js';
import { bringFaces } from './faces.js';
import { JournalStore } from './journal.js';
import { ControlPanel } from './panel.js';
import { Beeper } from './sound.js';

const byId = (id) => document.getElementById(id);

let windowsAsked = null;
/**
 * The rules, the farewell and the journal's panel, a script of their own (windows.js), asked for once: they
 * wait until play has started, or until one of them is first wanted.
 */
const laterWindows = () => (windowsAsked ??= import('./windows.js').catch((error) => {
  windowsAsked = null; // asked again when next wanted
  throw error;
}));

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

/**
 * What the page's address asks for: today's challenge (`#defi`), a day's (`#defi=YYYY-MM-DD`), a game to
 * watch (`#revoir=CODE`), or, with any other address, free games.
 */
function requested() {
  const hash = location.hash;
  if (hash === '#defi') return { challenge: 'today' };
  if (hash.startsWith('#defi=')) return { challenge: hash.slice('#defi='.length) };
  if (hash.startsWith('#revoir=')) return { watch: hash.slice('#revoir='.length) };
  return {};
}

/**
 * How many of the module's calls a slice of its work makes at most, however little time the page's clock
 * says they took: a clock that stands still, as a test's may, would otherwise never end the slice.
 */
const maxWorkCallsPerSlice = 64;

/** The keys that play the board, as the module numbers them; where the cursor goes is the module's rule. */
const boardKeys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Enter: 4, ' ': 4 };

class GameWindow {
  #pressedCell = null;
  #contrast = false; // the contrast mode: outlined pieces and readable texts
  #replayTimer = null; // the watched game's next input between two ticks, when the session says it is due
  #workStatus = ''; // what the session says of its work under way; empty while there is none
  #slicePosted = false; // the next slice of that work is already asked for
  #rules = null;
  #farewell = null;
  #journalPanel = null;
  #runs = 0; // the runs started so far: rules asked for in one run do not open in the next

  /** The window, as the page's markup first shows it; it plays once the game's module is attached. */
  constructor(design) {
    this.engine = null;
    this.design = design;
    this.stage = byId('stage');
    this.canvas = byId('board');
    this.clock = new Clock(() => this.play(() => this.engine.tick()));
    this.beeper = new Beeper();
    this.boxes = new MessageBoxes(design);
    this.board = new BoardView(this.canvas, design.board, design.hoverColour, design.contrast);

    byId('close').addEventListener('click', () => this.play(() => this.engine.closeWindow()));

    const actions = {
      go: () => this.play(() => this.engine.go()),
      level: () => this.play(() => this.engine.clickLevel()),
      size: () => this.play(() => this.engine.clickSize()),
      rules: () => this.play(() => this.engine.clickRules()),
      score: () => this.play(() => this.engine.clickScore()),
    };
    this.panel = new ControlPanel(design, actions);
    this.extras = new Extras(design.extras, {
      faster: () => this.play(() => this.engine.watchFaster()),
      toEnd: () => this.play(() => this.engine.replayToEnd()),
      contrast: (on) => this.showContrast(on),
    }, () => this.fit?.());
    this.showContrast(contrastChosen());
    // A new address on the same page (a link to a challenge or to a game, followed here) starts a new run,
    // as opening it would; with the farewell open, its closing does.
    window.addEventListener('hashchange', () => {
      if (!this.engine || this.#farewell?.isOpen || document.documentElement.dataset.game === 'failed') return;
      this.newRun();
    });

    this.canvas.addEventListener('pointerdown', (event) => {
      this.#pressedCell = event.button === 0 ? this.cellAt(event.clientX, event.clientY) : -1;
      this.board.setCursor(null);
    });
    // The board is one control: the arrow keys move a cursor over its cells, Enter or Space clicks the cell
    // under it. The cursor shows only while the keyboard is in use.
    this.canvas.addEventListener('focus', () => {
      if (this.canvas.matches(':focus-visible') && this.engine) this.board.setCursor(this.engine.cursorCell());
    });
    this.canvas.addEventListener('blur', () => this.board.setCursor(null));
    this.canvas.addEventListener('keydown', (event) => this.boardKey(event));
    this.canvas.addEventListener('click', (event) => this.boardClicked(event));
    document.addEventListener('pointermove', (event) => this.pointerMoved(event));
  }

  /**
   * The windows that a start does not show, made when first asked for, once their script has come: making
   * them, and the script itself, are work and bytes that the start of a slow phone is better without.
   */
  async rules() {
    const { RulesWindow, design } = await laterWindows();
    return (this.#rules ??= new RulesWindow({ ...this.design, ...design }));
  }
  async farewell() {
    const { FarewellWindow, design } = await laterWindows();
    const closed = () => this.play(() => this.engine.closeFarewell());
    return (this.#farewell ??= new FarewellWindow({ ...this.design, ...design }, closed));
  }

  /**
   * Lays the panel out for the screen, once, when the game's module has come and the run's first turn has
   * set the panel's texts and the strip's controls: until then the page stands as its markup and style
   * sheet first show it, laid out for the screen as this lays it out. The labels take their texts' widths
   * in the face they stand in, and again once the page's own faces have come.
   */
  show() {
    this.panel.fitLabels();
    const choices = arrangements(this.design);
    const parts = { stage: this.stage, scaler: byId('scaler'), panel: byId('panel'), column: byId('column') };
    const root = document.documentElement.classList;
    // The window is laid out as if the strip beside it were not there; only where the strip then finds no
    // room below it, and needs some, is the window laid out again above it.
    this.fit = () => {
      root.remove('extras-reserve');
      let scale = layOut(parts, choices, this.design.panel.frameRoom);
      const { scaler } = parts;
      if (this.extras.needsRoom(this.stage.clientHeight - scaler.offsetTop - scaler.offsetHeight)) {
        root.add('extras-reserve');
        scale = layOut(parts, choices, this.design.panel.frameRoom);
      }
      this.board.setPixelRatio(scale * window.devicePixelRatio);
    };
    window.addEventListener('resize', this.fit);
    window.addEventListener('orientationchange', this.fit);
    this.board.setCellSize(this.design.board.sizes[0]);
    this.fit();
    // When the board, laid out for the screen by the scripts, first reaches it: what `make bench-web` times
    // their start by.
    requestAnimationFrame(() => performance.mark('board-shown'));
  }

  /**
   * The game's module has come: the run starts, as the program's would, and the page says that it is
   * playable (`data-game` on the root element: "playable", or "failed" once it has stopped on an error).
   */
  attach(engine) {
    this.engine = engine;
    this.#keepGames();
    this.panel.alignScoreWith((zerosLeft, zerosWidth, width) => engine.scoreLeft(zerosLeft, zerosWidth, width));
    this.newRun();
    this.show();
    byId('panel').inert = false;
    document.documentElement.dataset.game = 'playable';
    inATaskOfItsOwn(() => this.#afterStart());
  }

  /**
   * "Mes parties": the games kept in this browser, opened from the strip. A game is watched again from its
   * link, as any link to a game is; the journal's export is a download, as the score's file is.
   */
  #keepGames() {
    const store = new JournalStore(() => loadJournal('journal.wasm'));
    this.journal = store;
    let exported = null; // the latest export's object URL, let go at the next
    const texts = { ...this.design.journal, close: this.design.close, linkName: this.design.extras.linkName };
    const actions = {
      watch: (code) => {
        const hash = `#revoir=${code}`;
        if (location.hash === hash) this.newRun();
        else location.hash = hash;
      },
      share: (game) => shareGame(game, this.design.extras),
      download: (text, fileName) => {
        if (exported) URL.revokeObjectURL(exported);
        exported = download(text, fileName);
      },
      changed: () => this.extras.journalChanged(),
    };
    this.journalPanel = async () => {
      const { JournalPanel } = await laterWindows();
      return (this.#journalPanel ??= new JournalPanel(texts, store, actions));
    };
    const open = byId('journal-open');
    open.textContent = this.design.journal.caption;
    open.title = this.design.journal.hint;
    open.addEventListener('click', () => this.journalPanel().then((journal) => journal.open(), () => {}));
    this.extras.keepGamesIn(store);
  }

  /**
   * What the start leaves until the game is playable: the canvas takes the board over from the style
   * sheet, the page's own faces come, and the labels are measured in them, and the journal's module, the
   * later windows' script and the farewell's photo, which the page would otherwise ask for only when first
   * needed, come too: a page holds every file of its build from its start, whatever build takes over the site
   * later.
   */
  #afterStart() {
    this.board.takeOver();
    bringFaces(this.design.fonts.webFamily).then((came) => {
      if (came) this.panel.fitLabels();
    });
    this.journal.load();
    this.farewell().then((farewell) => farewell.fetchPhoto(), () => {});
  }

  /**
   * Hands an input to the session and applies what it answers. A failure of the module (a trap) ends play
   * at once: the clock stops, nothing takes input any more, and the page says why.
   */
  play(input) {
    if (document.documentElement.dataset.game === 'failed') return;
    try {
      this.apply(input());
    } catch (error) {
      this.clock.stop();
      byId('panel').inert = true;
      showFailure(error, { inPlay: true });
    }
  }

  /**
   * What a new start of the program shows: the window as the design draws it, with a fresh game, then
   * the session's first turn under the splash.
   */
  newRun() {
    this.clock.stop();
    clearTimeout(this.#replayTimer);
    this.boxes.clear();
    // The new run's session has no work under way, nor a game watched, until it says so.
    this.#workStatus = '';
    this.#runs += 1;
    this.#rules?.close(); // rules never asked for are not open
    this.stage.classList.remove('away');
    const { challenge, watch } = requested();
    let refused = [];
    if (challenge === 'today') this.engine.initChallengeToday();
    else if (challenge) refused = this.engine.initChallengeOn(challenge);
    else this.engine.init();
    this.panel.resetTexts();
    this.board.setCellSize(this.design.board.sizes[0]);
    this.board.show(this.engine.cells());
    this.#showOutlines();
    this.extras.newRun(this.engine.challenge());
    showSplash(this.design.splash);
    this.apply(this.engine.firstTurn());
    this.apply(refused);
    if (watch !== undefined) this.apply(this.engine.watch(watch));
  }

  /** Does what the session answered, in order; a box it opens runs `onBoxClosed` when it closes. */
  apply(effects, onBoxClosed = undefined) {
    for (const effect of effects) {
      switch (effect.effect) {
        case 'repaint':
          this.#showOutlines();
          this.board.repaint(this.engine.cells(), effect.cells);
          break;
        case 'text':
          this.panel.setText(effect.label, effect.text);
          break;
        case 'layout':
          this.board.setCellSize(this.design.board.sizes[effect.size]);
          break;
        case 'beep':
          this.beeper.beep(effect.count);
          break;
        case 'clock':
          if (effect.action === 'start') {
            this.clock.start(effect.interval);
            this.extras.gameRuns();
          }
          else if (effect.action === 'retime') this.clock.changeInterval(effect.interval);
          else this.clock.stop();
          break;
        case 'box':
          // The box that ends a game: the game is kept before the box shows, so that a page closed or
          // reloaded under it still keeps the day's best; once the box is closed, the game can be shared.
          if (effect.kind === 'error') {
            this.extras.ended(this.engine.lastGame(location.href));
          }
          this.boxes.show({
            title: effect.title,
            text: effect.text,
            error: effect.kind !== 'information',
            onClose: effect.kind === 'error' ? () => this.extras.offerSharing() : onBoxClosed,
          });
          break;
        case 'write':
          this.saveScore(effect);
          break;
        case 'window':
          if (effect.window === 'rules') this.#openRules();
          else this.showFarewell();
          break;
        case 'end':
          this.newRun();
          break;
        case 'busy':
          this.#busy(effect.status);
          break;
        case 'due':
          clearTimeout(this.#replayTimer);
          if (effect.delay !== undefined) {
            this.#replayTimer = setTimeout(() => this.play(() => this.engine.replayInput()), effect.delay);
          }
          break;
        case 'controls':
          this.extras.showControls(effect);
          break;
        default:
          throw new Error(`an effect the page does not know: ${effect.effect}`);
      }
    }
  }

  /**
   * The session has begun work that may take a while, or ended it (an empty `status`). The work goes on a
   * slice at a time, each slice a task of its own, so that the page draws and answers its player between
   * them; what the work is shows only once it has outlasted its first slice, so that a short one never
   * flickers in the strip.
   */
  #busy(status) {
    this.#workStatus = status;
    if (status) this.#postWorkSlice();
    else this.extras.showWork('');
  }

  #postWorkSlice() {
    if (this.#slicePosted) return;
    this.#slicePosted = true;
    inATaskOfItsOwn(() => {
      this.#slicePosted = false;
      this.#workSlice();
    });
  }

  /**
   * One slice of the session's work: its steps, call after call, until the work is done or the slice has
   * had its time, then what they came to, applied as any input's effects are.
   */
  #workSlice() {
    if (!this.#workStatus || document.documentElement.dataset.game === 'failed') return;
    const { stepsPerCall, sliceMs } = this.design.work;
    const started = performance.now();
    this.play(() => {
      const effects = [];
      let done = false;
      for (let calls = 0; !done && calls < maxWorkCallsPerSlice && performance.now() - started < sliceMs; ++calls) {
        const answer = this.engine.continueWork(stepsPerCall);
        done = answer.some((effect) => effect.effect === 'busy' && !effect.status);
        effects.push(...answer);
      }
      return effects;
    });
    if (!this.#workStatus || document.documentElement.dataset.game === 'failed') return;
    this.extras.showWork(this.#workStatus);
    this.#postWorkSlice();
  }

  /** The cell under a point of the page, or -1 over the bare board and before the module has come. */
  cellAt(clientX, clientY) {
    const point = this.board.pointAt(clientX, clientY);
    return point && this.engine ? this.engine.cellAt(...point) : -1;
  }

  /** A release on the board: the cell under it, found once, is clicked if the press was on it too. */
  boardClicked(event) {
    const pressed = this.#pressedCell;
    this.#pressedCell = null;
    const cell = this.cellAt(event.clientX, event.clientY);
    // A press that moved to another cell before its release is no click, and the bare board has none.
    if (cell < 0 || (pressed !== null && pressed !== cell)) return;
    this.play(() => this.engine.clickCell(cell));
  }

  boardKey(event) {
    if (!Object.hasOwn(boardKeys, event.key) || !this.engine) return;
    event.preventDefault();
    const clicked = this.engine.cursorKey(boardKeys[event.key], event.repeat);
    this.board.setCursor(this.engine.cursorCell());
    if (clicked >= 0) this.play(() => this.engine.clickCell(clicked));
  }

  /** The contrast mode on or off: the panel's texts take its colours, the board its lines. */
  showContrast(on) {
    this.#contrast = on;
    document.documentElement.classList.toggle('contrast', on);
    this.extras.showContrast(on);
    this.#showOutlines();
  }

  #showOutlines() {
    this.board.setOutlines(this.#contrast && this.engine ? this.engine.outlines() : null);
  }

  /**
   * The score's file is a download, which always takes it; the link it was made from goes with the box that
   * confirms it. The clock goes on under that box, as under the desktop's.
   */
  saveScore({ name, content }) {
    const url = download(content, name);
    this.apply(this.engine.scoreFileWritten(WriteResult.written), () => URL.revokeObjectURL(url));
  }

  #openRules() {
    const run = this.#runs;
    this.rules().then((rules) => { if (run === this.#runs) rules.open(); }, () => {});
  }

  /** Closing the game window: the farewell, while a running game goes on unseen. */
  showFarewell() {
    this.stage.classList.add('away');
    this.farewell().then((farewell) => farewell.open(), showMissing);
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
    if (target === this.canvas && this.cellAt(event.clientX, event.clientY) >= 0) return;
    this.panel.highlight(null);
  }
}

/**
 * Runs `callback` in a task of its own, once the tasks already queued have run: posted as a message rather
 * than set as a timer, which a browser may put off.
 */
function inATaskOfItsOwn(callback) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => callback();
  channel.port2.postMessage(null);
}

/**
 * Resolves once the browser has made the page's first frame: the scripts, asked for with the page, may come
 * before it, and their start must not hold it back. A resize observer first reports in the making of the
 * next frame, so a task queued from its report runs once that frame is made. The report of the first
 * contentful paint would come later still, once the frame is on the screen and then at the browser's
 * leisure: on a slow phone, a quarter of a second later. A page opened in a hidden tab makes no frame until
 * it shows, so the start waits a second at most.
 */
function firstFrameMade() {
  if (performance.getEntriesByName('first-contentful-paint').length > 0) return Promise.resolve();
  return new Promise((made) => {
    const timeout = setTimeout(made, 1000);
    const observer = new ResizeObserver(() => {
      observer.disconnect();
      inATaskOfItsOwn(() => {
        clearTimeout(timeout);
        made();
      });
    });
    observer.observe(document.documentElement);
  });
}

async function start() {
  const engineLoaded = loadEngine('doublonix.wasm');
  engineLoaded.catch(() => {}); // a failure is reported below, where it is awaited
  await firstFrameMade();
  const design = JSON.parse(byId('design').textContent);
  const gameWindow = new GameWindow(design);
  gameWindow.attach(await engineLoaded);
}

/**
 * The farewell, whose script cannot be had, as offline without the site kept: the run cannot go on as the
 * session has it, so the page says why, as for any failure in play.
 */
function showMissing(error) { showFailure(error, { inPlay: true }); }

/** Says why the game cannot start, or why it stopped during play, over the page. */
function showFailure(error, { inPlay }) {
  document.documentElement.dataset.game = 'failed';
  byId('failure-at-start').hidden = inPlay;
  byId('failure-in-play').hidden = !inPlay;
  byId('failure-reason').textContent = error?.message || String(error);
  byId('failure').hidden = false;
}

start().catch((error) => showFailure(error, { inPlay: false }));

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
