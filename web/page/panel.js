// The control panel, as the page's markup and style sheet first show it: the scripts adopt its labels, make
// the links of them buttons, and fit them as the desktop does once their faces have come. Labels keep the
// desktop's geometry: the text centred and top-aligned in its rect, and a label that sizes itself takes
// its text's width and the font's line height where it stands.

const measuringContext = document.createElement('canvas').getContext('2d');

function px(value) { return `${value}px`; }

function place(element, [left, top, width, height]) {
  element.style.left = px(left);
  element.style.top = px(top);
  element.style.width = px(width);
  element.style.height = px(height);
}

/** A label that acts as a button: a click, Enter or Space runs `action`. */
function makeButton(element, action) {
  element.tabIndex = 0;
  element.setAttribute('role', 'button');
  element.addEventListener('click', action);
  element.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    if (!event.repeat) action();
  });
}

/** A label of the panel, as its entry of the design (`look`) draws it, in the column block at `origin`. */
class Label {
  constructor(look, families, origin) {
    this.look = look;
    this.left = look.rect[0] - origin[0];
    this.top = look.rect[1] - origin[1];
    this.width = look.rect[2];
    this.height = look.rect[3];
    const { size, bold, italic } = look.font;
    this.font = `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${size}px ${families}`;
    this.element = document.getElementById(look.name);
    this.element.style.setProperty('--contrast-colour', look.contrastColour);
    this.text = look.text;
    this.caption = look.caption || null; // what captions the value, for its accessible name
  }

  /** The font's line height as the desktop counts it: ascent and descent, each rounded. */
  lineHeight() {
    measuringContext.font = this.font;
    const metrics = measuringContext.measureText('');
    return Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
  }

  textWidth() {
    measuringContext.font = this.font;
    measuringContext.fontKerning = 'none';
    return Math.round(measuringContext.measureText(this.text).width);
  }

  setText(text) {
    this.text = text;
    this.element.textContent = text;
    if (this.caption !== null) this.element.setAttribute('aria-label', `${this.caption} ${text}`.trim());
    // Empty, a label paints nothing, or it would blot out what lies under it: the score, before the
    // first game, would hide part of the last silver zero.
    this.element.classList.toggle('opaque', text !== '' && this.look.opaque);
    this.fit();
  }

  fit() {
    const lineHeight = this.lineHeight();
    // Wrapped lines follow one another at the font's line spacing, which adds its gap to that height.
    this.element.style.lineHeight = this.look.wrap ? 'normal' : px(lineHeight);
    if (this.look.autoSize) {
      // An empty label keeps the width it was designed with.
      if (this.text !== '') this.width = this.textWidth();
      this.height = lineHeight;
    }
    place(this.element, [this.left, this.top, this.width, this.height]);
  }
}

export class ControlPanel {
  #labels = [];
  #byRole = new Map();
  #scoreLeft = null; // the rule that places the score on its zeros, once the module has come

  /** Adopts the panel's labels; a label whose role has an entry in `actions` is a button that runs it. */
  constructor(design, actions) {
    // The faces as the style sheet lists them, the installed and the page's own before their stand-ins, for
    // the measures to be taken in the face that draws.
    const families = getComputedStyle(document.body).fontFamily;
    for (const look of design.labels) {
      const label = new Label(look, families, design.panel.column);
      this.#labels.push(label);
      if (!this.#byRole.has(look.role)) this.#byRole.set(look.role, label);
      if (Object.hasOwn(actions, look.role)) makeButton(label.element, actions[look.role]);
    }
  }

  /**
   * Measures every label in the face it stands in: the bundled one where it is there, else the fallback,
   * until the page's own copies have come and the labels are measured again.
   */
  fitLabels() {
    for (const label of this.#labels) label.setText(label.text);
    this.#alignScore();
  }

  /** The label with this role (the first, for the plain captions). */
  label(role) { return this.#byRole.get(role); }

  /** Every label reads again as the design writes it, as when the window is made. */
  resetTexts() {
    for (const label of this.#labels) label.setText(label.look.text);
    this.#alignScore();
  }

  /** `scoreLeft(zerosLeft, zerosWidth, width)`: where the score stands for a caption `width` wide. */
  alignScoreWith(scoreLeft) {
    this.#scoreLeft = scoreLeft;
    this.#alignScore();
  }

  setText(role, text) {
    this.label(role).setText(text);
    if (role === 'score') this.#alignScore();
  }

  /** The score's digits stand on the silver zeros, as the module's rule places them. */
  #alignScore() {
    const score = this.label('score');
    const zeros = this.label('zeros');
    if (!score || !zeros || !this.#scoreLeft) return;
    score.left = this.#scoreLeft(zeros.left, zeros.width, score.width);
    score.fit();
  }

  /** The label under a pointer that turns the hover colour, if the target is one. */
  highlightable(target) {
    const element = target.closest?.('.label');
    return this.#labels.find((label) => label.element === element && label.look.highlight)?.element ?? null;
  }

  isLabel(target) { return Boolean(target.closest?.('.label')); }

  /** Only the last highlight label the pointer entered shows the hover colour. */
  highlight(element) {
    for (const label of this.#labels) label.element.classList.toggle('hovered', label.element === element);
  }
}
