// The game's other windows: message boxes, the splash, the rules and the farewell. Texts and colours
// all come from the design.

const byId = (id) => document.getElementById(id);

/** Sets a window's custom properties, in pixels, from the design's numbers. */
function setPixels(element, properties) {
  for (const [name, value] of Object.entries(properties)) element.style.setProperty(`--${name}`, `${value}px`);
}

/**
 * The message boxes: one <dialog id="box">, modal, with a title, a text and OK. A box asked for while
 * another shows waits its turn, so that an end of game under the saved-score box is still announced.
 */
export class MessageBoxes {
  #dialog = byId('box');
  #queue = [];
  #current = null;

  constructor(design) {
    const ok = byId('box-ok');
    ok.textContent = design.ok;
    ok.addEventListener('click', () => this.#dialog.close());
    // Escape closes the box as OK does.
    this.#dialog.addEventListener('close', () => this.#closed());
  }

  /** Shows {title, text, error, onClose} now or after the boxes already asked for. */
  show(box) {
    this.#queue.push(box);
    if (!this.#current) this.#showNext();
  }

  /** Dismisses every box, shown or waiting. */
  clear() {
    const dismissed = [this.#current, ...this.#queue];
    this.#queue = [];
    this.#current = null;
    if (this.#dialog.open) this.#dialog.close();
    for (const box of dismissed) box?.onClose?.();
  }

  #showNext() {
    this.#current = this.#queue.shift() ?? null;
    if (!this.#current) return;
    byId('box-title').textContent = this.#current.title;
    byId('box-text').textContent = this.#current.text;
    this.#dialog.classList.toggle('error', Boolean(this.#current.error));
    // An error (the end of a game) interrupts the player; a confirmation is a plain dialog.
    this.#dialog.setAttribute('role', this.#current.error ? 'alertdialog' : 'dialog');
    this.#dialog.showModal();
  }

  #closed() {
    const box = this.#current;
    // A close that clear() caused may arrive after the next box opened.
    if (!box || this.#dialog.open) return;
    this.#current = null;
    box.onClose?.();
    this.#showNext();
  }
}

/** The splash: a small window with the game's name over the page for a moment, at every start. */
export function showSplash(splash) {
  byId('splash')?.remove();
  const splashWindow = document.createElement('div');
  splashWindow.id = 'splash';
  splashWindow.className = 'window';
  splashWindow.setAttribute('role', 'status');
  const title = document.createElement('div');
  title.className = 'title-bar';
  title.textContent = splash.title;
  const text = document.createElement('p');
  text.textContent = splash.text;
  splashWindow.append(title, text);
  document.body.append(splashWindow);
  setTimeout(() => splashWindow.remove(), splash.ms);
}

/** Lets a window be moved by its title bar, so that it need not hide the board while the game goes on. */
function movableByTitleBar(dialog) {
  const titleBar = dialog.querySelector('.title-bar');
  let offset = [0, 0];
  let grab = null;
  titleBar.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('button')) return;
    grab = [event.clientX - offset[0], event.clientY - offset[1]];
    titleBar.setPointerCapture(event.pointerId);
  });
  titleBar.addEventListener('pointermove', (event) => {
    if (!grab) return;
    offset = [event.clientX - grab[0], event.clientY - grab[1]];
    dialog.style.translate = `${offset[0]}px ${offset[1]}px`;
  });
  const release = () => { grab = null; };
  titleBar.addEventListener('pointerup', release);
  titleBar.addEventListener('pointercancel', release);
}

/** The rules: a window beside the game, which goes on while it is open. */
export class RulesWindow {
  #dialog = byId('rules');

  constructor(design) {
    const { rules, levels } = design;
    const dialog = this.#dialog;
    dialog.style.setProperty('--rules-colour', rules.colour);
    dialog.style.setProperty('--rules-header-colour', rules.headerColour);
    // The desktop window's sizes and faces, for a window that flows its parts rather than placing them.
    const [, headingTop, , headingHeight] = rules.heading.rect;
    setPixels(dialog, {
      'rules-width': rules.size[0],
      'rules-heading-top': headingTop,
      'rules-heading-font': rules.heading.font.size,
      'rules-heading-gap': rules.body.rect[1] - headingTop - headingHeight,
      'rules-text-font': rules.body.font.size,
      'rules-caption-width': rules.captionBox.rect[2],
      'rules-caption-font': rules.captionBox.font.size,
      'rules-table-font': rules.table.font.size,
      'rules-table-header-height': rules.table.headerHeight,
    });
    byId('rules-title').textContent = rules.title;
    byId('rules-heading').textContent = rules.title;
    byId('rules-text').textContent = rules.text;
    byId('rules-caption').textContent = rules.tableCaption;
    byId('rules-help-text').textContent = rules.help;

    const headerRow = dialog.querySelector('thead tr');
    for (const header of rules.tableHeaders) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = header;
      headerRow.append(cell);
    }
    const body = dialog.querySelector('tbody');
    for (const level of levels) {
      const row = document.createElement('tr');
      for (const value of [level.name, level.interval, level.gain]) {
        const cell = document.createElement('td');
        cell.textContent = String(value);
        row.append(cell);
      }
      body.append(row);
    }

    const close = byId('rules-close');
    close.setAttribute('aria-label', design.close);
    close.title = design.close;
    close.addEventListener('click', () => dialog.close());
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') dialog.close();
    });
    movableByTitleBar(dialog);
  }

  /** Opens the rules, or brings them to the front when they are open. */
  open() {
    const dialog = this.#dialog;
    if (!dialog.open) dialog.show();
    dialog.focus();
  }

  close() {
    if (this.#dialog.open) this.#dialog.close();
  }
}

/** The farewell, shown when the game window is closed; closing it ends the run. */
export class FarewellWindow {
  #dialog = byId('farewell');

  constructor(design, onClosed) {
    const { farewell } = design;
    const dialog = this.#dialog;
    const [, mountTop, mountWidth] = farewell.mount.rect;
    const [, photoTop, photoWidth, photoHeight] = farewell.photo.rect;
    setPixels(dialog, {
      'farewell-width': farewell.size[0],
      'farewell-top': farewell.thanksBox.rect[1],
      'farewell-side': farewell.invitationBox.rect[0],
      'farewell-thanks-font': farewell.thanksBox.font.size,
      'farewell-text-font': farewell.invitationBox.font.size,
      'farewell-photo-width': photoWidth,
      'farewell-mount-padding-x': (mountWidth - photoWidth) / 2,
      'farewell-mount-padding-y': photoTop - mountTop,
    });
    dialog.style.setProperty('--farewell-photo-ratio', `${photoWidth} / ${photoHeight}`);
    dialog.style.setProperty('--farewell-colour', farewell.colour);
    dialog.style.setProperty('--farewell-thanks-colour', farewell.thanksColour);
    dialog.style.setProperty('--farewell-text-colour', farewell.textColour);
    dialog.style.setProperty('--farewell-link-colour', farewell.linkColour);
    byId('farewell-title').textContent = farewell.title;
    byId('farewell-thanks').textContent = farewell.thanks;
    byId('farewell-free').textContent = farewell.free;
    byId('farewell-invitation-text').textContent = farewell.invitation;
    const link = byId('farewell-link');
    link.href = farewell.url;
    link.textContent = farewell.domain;
    link.title = farewell.linkHint;
    byId('farewell-photo').src = farewell.photo.src;
    byId('farewell-credit').textContent = farewell.credit;

    const close = byId('farewell-close');
    close.setAttribute('aria-label', design.close);
    close.title = design.close;
    close.addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', onClosed);
  }

  get isOpen() { return this.#dialog.open; }

  /** Asks for the photo now rather than when the window first shows. */
  fetchPhoto() { byId('farewell-photo').loading = 'eager'; }

  open() {
    if (!this.#dialog.open) this.#dialog.showModal();
  }
}
