// The test page's side: one field at a time, its events as the C++ suites write them, and the
// box shown and read in caret notation.
import * as tamlor from '/tamlor/index.mjs';

const NAMES = ['Change', 'Click', 'DblClick', 'KeyDown', 'KeyPress', 'KeyUp', 'MouseDown', 'MouseMove', 'MouseUp'];
const BOX = Symbol.for('tamlor.box');

function describe(name, detail) {
  if (name === 'KeyPress') return `KeyPress(${detail.keyAscii})`;
  if (name === 'KeyDown' || name === 'KeyUp') return `${name}(${detail.keyCode},${detail.shift})`;
  if (name.startsWith('Mouse')) return `${name}(${detail.button},${detail.shift},${detail.x},${detail.y})`;
  return name;
}

const blank = (text) => text.replaceAll(' ', '␣');

function parse(notation) {
  let text = '', selStart = 0, selLength = 0, open = -1;
  for (const c of notation.replaceAll('␣', ' ')) {
    if (c === '|') (selStart = text.length), (selLength = 0);
    else if (c === '[') (selStart = text.length), (open = text.length);
    else if (c === ']' && open >= 0) (selLength = text.length - open), (open = -1);
    else text += c;
  }
  return { text, selStart, selLength };
}

function render(text, selStart, selLength) {
  const middle = selLength === 0 ? '|' : `[${text.slice(selStart, selStart + selLength)}]`;
  return blank(text.slice(0, selStart) + middle + text.slice(selStart + selLength));
}

const t = {
  tamlor,
  field: null,
  log: [],
  messages: [],
  valueWrites: 0,
  async make(settings = {}, textarea = false) {
    t.field?.detach();
    const place = document.getElementById('place');
    place.innerHTML = '';
    const element = document.createElement(textarea ? 'textarea' : 'input');
    element.id = 'field';
    place.appendChild(element);
    t.field = await tamlor.attach(element, { ...settings, messageBox: (prompt) => t.messages.push(prompt) });
    for (const name of NAMES) t.field.addEventListener(name, (event) => t.log.push(describe(name, event.detail)));
    t.clear();
    return true;
  },
  setup(setup) {
    const settings = { EditStyle: setup.style };
    if (setup.style === 2) settings.Mask = setup.mask;
    if (setup.style === 3) settings.DecPlace = setup.decPlace;
    if (setup.style === 4 && setup.separator !== '/') settings.Separator = setup.separator;
    return t.make(settings, setup.style === 1);
  },
  show(notation) {
    const { text, selStart, selLength } = parse(notation);
    t.field[BOX].show(text, selStart, selLength);
    t.clear();
  },
  clear() {
    t.log = [];
    t.messages = [];
    t.valueWrites = 0;
  },
  state: () => render(t.field[BOX].text(), t.field.SelStart, t.field.SelLength),
  // What the element shows, with its one character per line break back as CR LF.
  screen() {
    const element = t.field.element;
    const value = element.value;
    const start = element.selectionStart, end = element.selectionEnd;
    const back = (s) => (element instanceof HTMLTextAreaElement ? s.replaceAll('\n', '\r\n') : s);
    const before = back(value.slice(0, start)), inside = back(value.slice(start, end));
    return render(before + inside + back(value.slice(end)), before.length, inside.length);
  },
};
// Counts the writes of the field element's value: one per operation at most.
for (const prototype of [HTMLInputElement.prototype, HTMLTextAreaElement.prototype]) {
  const own = Object.getOwnPropertyDescriptor(prototype, 'value');
  Object.defineProperty(prototype, 'value', {
    ...own,
    set(v) {
      if (this.id === 'field') t.valueWrites++;
      own.set.call(this, v);
    },
  });
}
window.t = t;
await tamlor.ready();
window.ready = true;
