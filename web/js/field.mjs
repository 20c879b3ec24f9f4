// The field: the engine's control over a page's <input> or <textarea>. The element shows the text;
// every edit goes through the engine, and the element is brought in line with it once after each
// operation. One method per DOM event the field listens to.
import { M, fields, ready, session, writeBuffer, result, failure, serialFromDate } from './bridge.mjs';
import { popupOf } from './calendar.mjs';
import { BUTTON, keyCodeOf, shiftState } from './keys.mjs';

const PROPERTIES = ['Text', 'SelStart', 'SelLength', 'SelText', 'EditStyle', 'DecPlace', 'Mask', 'Separator', 'Align',
  'MaxBytes', 'Enabled', 'ReadOnly', 'Money', 'MaxLength', 'hWnd'];
// Settings are applied in this order: the style first, since writing it resets the others.
const SETTING_ORDER = ['EditStyle', 'Mask', 'Separator', 'DecPlace', 'Money', 'MaxLength', 'MaxBytes', 'Align', 'Text',
  'SelStart', 'SelLength', 'Enabled', 'ReadOnly'];
const KIND = { none: 0, number: 1, boolean: 2, text: 3, date: 4, integer: 5 };
const INVOKE = { method: 0, get: 1, put: 2 };
const VIEW_TEXT = 1, VIEW_SELECTION = 2, VIEW_LOOK = 4;
const TWIPS_PER_PIXEL = 15;
const MULTI_LINE = 1, MONEY = 3, DATE = 4;
const INPUT_MODES = ['text', 'text', 'numeric', 'decimal', 'numeric'];
const MOUSE = { down: 0, move: 1, up: 2, click: 3, dblclick: 4 };

// The DOM events of the element and the methods that take them.
const ELEMENT_EVENTS = {
  keydown: 'onKeyDown', keyup: 'onKeyUp', beforeinput: 'onBeforeInput', input: 'onInput',
  compositionstart: 'onCompositionStart', compositionend: 'onCompositionEnd',
  copy: 'onCopy', cut: 'onCut', paste: 'onPaste', dragstart: 'onDragStart', drop: 'onDrop',
  focus: 'onFocus', blur: 'onBlur',
  mousedown: 'onMouseDown', mousemove: 'onMouseMove', mouseup: 'onMouseUp', click: 'onClick', dblclick: 'onDblClick',
};

const KEY = { backspace: 8, enter: 13, delete: 46 };
const insertedText = (event) => event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
const backspace = (field) => field.key(KEY.backspace, 0, () => M._tw_character(field.id, KEY.backspace, 0));
const deleteKey = (field) => field.key(KEY.delete, 0, () => M._tw_delete(field.id, 0));
const deleteSelection = (field) => field.user(() => M._tw_delete(field.id, 1));

// What each input type of beforeinput does. A word or line deleted without keys deletes one
// character, as the key would: the engine has no word steps (Ctrl+Backspace types nothing).
const INPUT_TYPES = {
  insertText: (field, event) => field.typeText(insertedText(event)),
  insertReplacementText: (field, event) => field.typeText(insertedText(event)),
  insertLineBreak: (field) => field.key(KEY.enter, 0, () => M._tw_character(field.id, KEY.enter, 0)),
  insertParagraph: (field) => field.key(KEY.enter, 0, () => M._tw_character(field.id, KEY.enter, 0)),
  insertFromPaste: (field, event) => field.pasteText(insertedText(event)),
  insertFromDrop: (field, event) => field.pasteText(insertedText(event)),
  insertFromYank: (field, event) => field.pasteText(insertedText(event)),
  historyUndo: (field) => field.user(() => M._tw_history(field.id, 0)),
  historyRedo: (field) => field.user(() => M._tw_history(field.id, 1)),
  deleteContentBackward: (field) => backspace(field),
  deleteWordBackward: (field) => backspace(field),
  deleteSoftLineBackward: (field) => backspace(field),
  deleteHardLineBackward: (field) => backspace(field),
  deleteContentForward: (field) => deleteKey(field),
  deleteWordForward: (field) => deleteKey(field),
  deleteSoftLineForward: (field) => deleteKey(field),
  deleteHardLineForward: (field) => deleteKey(field),
  deleteContent: deleteSelection,
  deleteByCut: deleteSelection,
  deleteByDrag: deleteSelection,
};

class Field extends EventTarget {
  #listeners = [];
  #depth = 0;
  #detachPending = false;
  #swallowKeyUp = 0;
  #resync = false;
  #resyncAfterInput = false;
  #refocusing = false;
  #shownText = null; // the text the element was last given
  #textChanged = false; // by the operation that runs now
  #changedSinceFocus = false;
  #ownValue = undefined; // the element's own value property, which the field stands in for
  attachments = 1;

  constructor(element, id, options) {
    super();
    this.element = element;
    this.id = id;
    this.messageBox = options.messageBox;
    this.popup = 0;
  }

  // One operation of the user or the host: the element shows its result once, afterwards; an error
  // of the library is thrown then, as an Error with its number. An operation of the user that
  // changed the text tells the page as a native input does: an `input` event.
  operation(call, byUser = false) {
    if (++this.#depth === 1) this.#textChanged = false;
    const outer = session.current;
    session.current = this;
    let error = null;
    let value;
    try {
      value = call();
      error = failure();
    } finally {
      session.current = outer;
      if (--this.#depth === 0) {
        this.#render();
        const changed = this.#textChanged && fields.has(this.id);
        if (this.#detachPending) this.#destroy();
        else if (changed && byUser) this.#inputHappened();
      }
    }
    if (error) throw error;
    return value;
  }

  #inputHappened() {
    this.#changedSinceFocus = true;
    this.element.dispatchEvent(new InputEvent('input', { bubbles: true, composed: true, inputType: 'insertReplacementText' }));
  }

  invoke(name, kind, value) {
    this.#checkAlive();
    let argument = KIND.none, number = 0, text = '';
    if (value !== undefined) {
      if (typeof value === 'boolean') (argument = KIND.boolean), (number = value ? 1 : 0);
      else if (typeof value === 'number') (argument = (value | 0) === value ? KIND.integer : KIND.number), (number = value);
      else if (value instanceof Date) (argument = KIND.date), (number = serialFromDate(value));
      else (argument = KIND.text), (text = String(value));
    }
    return this.operation(() => {
      writeBuffer(name, text);
      const kindBack = M._tw_invoke(this.id, name.length, kind, argument, number, text.length);
      if (kindBack === KIND.text) return result();
      if (kindBack === KIND.boolean) return M._tw_result_number() !== 0;
      if (kindBack === KIND.number || kindBack === KIND.date) return M._tw_result_number();
      return undefined;
    });
  }

  GetLength(bMode) {
    return this.invoke('GetLength', INVOKE.method, bMode === undefined ? undefined : Boolean(bMode));
  }
  GetMoney() {
    return this.invoke('GetMoney', INVOKE.method);
  }
  // A Date (its day in the page's time zone) or an ISO text "2024-05-17".
  SetDate(date) {
    if (typeof date === 'string') {
      const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
      if (!match) throw Object.assign(new Error(`"${date}" is no date of the form 2024-05-17`), { number: 13 });
      date = new Date(+match[1], +match[2] - 1, +match[3]);
      date.setFullYear(+match[1]);
    }
    if (!(date instanceof Date) || Number.isNaN(date.getTime()))
      throw Object.assign(new Error('SetDate takes a Date or an ISO date text'), { number: 13 });
    return this.invoke('SetDate', INVOKE.method, date);
  }

  // The text is a whole value of its style: every "#" place filled, a real day the calendar shows.
  hasAcceptableInput() {
    this.#checkAlive();
    return M._tw_acceptable(this.id) !== 0;
  }

  // Nothing typed: no digit in a numeric or date field, no integer digit in an amount.
  isBlank() {
    this.#checkAlive();
    return M._tw_blank(this.id) !== 0;
  }

  // The value a form submits: an amount as a plain number ("1234567.50"), a date as an ISO day
  // ("2024-05-17"), a mask's digits with its literals; empty when blank or not a whole date.
  valueForm() {
    if (this.isBlank()) return '';
    const style = this.EditStyle;
    if (style === MONEY) {
      const amount = this.element.value.replaceAll(',', '').trim();
      return amount.replace(/^(-?)\./, '$10.');
    }
    if (style === DATE) {
      if (!this.hasAcceptableInput()) return '';
      const digits = this.element.value.replace(/\D/g, '');
      return `${digits.slice(0, 4)}-${digits.slice(4, 6)}-${digits.slice(6, 8)}`;
    }
    return this.Text;
  }

  // Undoes one attach: the field lives on while another attach of its element is not undone.
  detach() {
    if (!fields.has(this.id) || this.#detachPending) return;
    if (--this.attachments > 0) return;
    if (this.#depth > 0) this.#detachPending = true;
    else this.#destroy();
  }

  #checkAlive() {
    if (!fields.has(this.id) || this.#detachPending)
      throw Object.assign(new Error('the field is detached from its element'), { number: 5 });
  }

  #destroy() {
    this.#detachPending = false;
    for (const [target, type, listener] of this.#listeners) target.removeEventListener(type, listener);
    this.#listeners = [];
    this.resizeObserver?.disconnect();
    this.#releaseValue();
    attached.delete(this.element);
    fields.delete(this.id);
    M._tw_destroy(this.id);
  }

  // The element's text, selection and look as the engine has them, each written only when it
  // changed; after a composition, whatever the browser left in the element is replaced.
  #render() {
    const changes = M._tw_view(this.id) | (this.#resync ? VIEW_TEXT | VIEW_SELECTION : 0);
    this.#resync = false;
    const element = this.element;
    if (changes & VIEW_TEXT) {
      M._tw_view_text(this.id);
      const text = result();
      if (text !== this.#shownText) this.#textChanged = true;
      this.#shownText = text;
      if (nativeValue(element).get.call(element) !== text) nativeValue(element).set.call(element, text);
    }
    if (changes & (VIEW_TEXT | VIEW_SELECTION)) {
      const anchor = M._tw_view_anchor(this.id), caret = M._tw_view_caret(this.id);
      element.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret), caret < anchor ? 'backward' : 'forward');
    }
    if (changes & VIEW_LOOK) {
      element.style.textAlign = ['left', 'right', 'center'][M._tw_view_alignment(this.id)] ?? 'left';
      const color = M._tw_view_color(this.id) >>> 0;
      if (!(color & 0x80000000))
        element.style.backgroundColor = `rgb(${color & 255},${(color >> 8) & 255},${(color >> 16) & 255})`;
      element.disabled = !M._tw_view_enabled(this.id);
    }
  }

  // The browser may have moved the caret since the last operation (arrows, a click, a drag).
  #adoptSelection() {
    const element = this.element;
    const backward = element.selectionDirection === 'backward';
    const start = element.selectionStart ?? 0, end = element.selectionEnd ?? 0;
    M._tw_select(this.id, backward ? end : start, backward ? start : end);
  }

  // An operation of the user. The element's selection is the box's, unless an input method has
  // been composing in it: then the box's own selection still stands.
  user(call, adopt = true) {
    if (!fields.has(this.id) || this.#detachPending) return;
    this.operation(() => {
      if (adopt) this.#adoptSelection();
      call();
    }, true);
  }

  // The element's value, written by the page or a framework, is the field's Text: the engine
  // formats it and the element shows the result, so the element never holds a text the engine
  // does not. A framework's own watch of the property (React's) is told the shown text.
  standInForValue() {
    const element = this.element;
    this.#ownValue = Object.getOwnPropertyDescriptor(element, 'value');
    const own = this.#ownValue;
    const field = this;
    Object.defineProperty(element, 'value', {
      configurable: true,
      enumerable: true,
      get() {
        return nativeValue(this).get.call(this);
      },
      set(text) {
        field.Text = text ?? '';
        own?.set?.call(this, nativeValue(this).get.call(this));
      },
    });
  }

  #releaseValue() {
    const element = this.element;
    delete element.value;
    if (this.#ownValue) Object.defineProperty(element, 'value', this.#ownValue);
  }

  #listen(target, type, listener) {
    target.addEventListener(type, listener);
    this.#listeners.push([target, type, listener]);
  }

  wire() {
    for (const [type, method] of Object.entries(ELEMENT_EVENTS)) this.#listen(this.element, type, (event) => this[method](event));
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(() => this.resize());
      this.resizeObserver.observe(this.element);
    }
  }

  #typeUnits(text, shift) {
    for (let i = 0; i < text.length; ++i) M._tw_character(this.id, text.charCodeAt(i), shift);
  }

  #character(code, shift) {
    this.user(() => M._tw_character(this.id, code, shift));
  }

  #insert(text, call) {
    this.user(() => {
      writeBuffer(text);
      call(text.length);
    });
  }

  onKeyDown(event) {
    if (event.isComposing || event.keyCode === 229) return; // the input method's own keys
    const id = this.id;
    const shift = shiftState(event);
    const control = event.ctrlKey && !event.altKey && !event.metaKey;
    let opened = 0;
    this.user(() => (opened = M._tw_key_down(id, keyCodeOf(event), shift)));
    if (opened) {
      event.preventDefault();
      this.#swallowKeyUp = keyCodeOf(event);
      return;
    }
    const key = event.key;
    if (control) {
      const letter = key.length === 1 ? key.toLowerCase() : '';
      // Ctrl+C, X, V and Insert are the page's copy, cut and paste events; the others are characters.
      if (letter === 'c' || letter === 'x' || letter === 'v' || key === 'Insert') return;
      event.preventDefault();
      if (letter >= 'a' && letter <= 'z') this.#character(letter.charCodeAt(0) - 96, shift);
      else if (key === 'Backspace') this.#character(127, shift);
      return;
    }
    if (event.altKey || event.metaKey) return;
    if (key === 'Backspace' || key === 'Enter' || key === 'Escape') {
      event.preventDefault();
      this.#character(key === 'Backspace' ? 8 : key === 'Enter' ? 13 : 27, shift);
    } else if (key === 'Delete') {
      // Shift+Delete cuts a selection (the page's cut event); with none it is Delete.
      if (event.shiftKey && this.element.selectionStart !== this.element.selectionEnd) return;
      event.preventDefault();
      this.user(() => M._tw_delete(id, 0));
    } else if ([...key].length === 1) {
      event.preventDefault();
      this.user(() => this.#typeUnits(key, shift));
    }
    // Tab, the arrows, Home, End and the page keys are the browser's: it moves the focus or the caret.
  }

  onKeyUp(event) {
    if (this.#swallowKeyUp && keyCodeOf(event) === this.#swallowKeyUp) {
      this.#swallowKeyUp = 0;
      return;
    }
    if (event.isComposing || event.keyCode === 229) return;
    this.user(() => M._tw_key_up(this.id, keyCodeOf(event), shiftState(event)));
  }

  // Input without keys (a phone's keyboard, dictation, the context menu, a page's own editing
  // command) arrives here only: each input type goes through the engine as the key or command
  // it stands for. An input the browser will not let go (an input method's own) is applied all
  // the same, and the element takes the engine's text back once the browser's edit is done.
  onBeforeInput(event) {
    const type = event.inputType;
    if (type === 'insertCompositionText') return; // the input method shows its own text
    if (event.cancelable) event.preventDefault();
    else this.#resyncAfterInput = true;
    const input = INPUT_TYPES[type];
    if (input) input(this, event);
  }

  onInput(event) {
    if (this.#resyncAfterInput) {
      this.#resyncAfterInput = false;
      this.#resync = true;
      this.user(() => {}, false);
      return;
    }
    if (event.isComposing || event.inputType === 'insertCompositionText' || !event.isTrusted) return;
    this.#adoptBrowserEdit();
  }

  // The browser changed the element without a beforeinput (an input method's commit into a field
  // it gave the focus back to, say): what it replaced and inserted goes through the engine, as a
  // selection and the typed text, and the element shows the engine's text again.
  #adoptBrowserEdit() {
    const before = this.#shownText ?? '', now = this.element.value;
    this.#resync = true;
    if (now === before) return this.user(() => {}, false);
    let start = 0;
    while (start < before.length && start < now.length && before[start] === now[start]) ++start;
    let end = 0;
    while (end < before.length - start && end < now.length - start && before[before.length - 1 - end] === now[now.length - 1 - end]) ++end;
    const inserted = now.slice(start, now.length - end);
    this.user(() => {
      M._tw_select(this.id, start, before.length - end);
      if (inserted) {
        writeBuffer(inserted);
        M._tw_commit(this.id, inserted.length);
      } else {
        M._tw_delete(this.id, 1);
      }
    }, false);
  }

  // A key as a keyboard would give it, for an input that came without one: KeyDown, the key's
  // own work, KeyUp.
  key(keyCode, shift, work) {
    this.user(() => {
      M._tw_key_down(this.id, keyCode, shift);
      work();
      M._tw_key_up(this.id, keyCode, shift);
    });
  }

  typeText(text) {
    if (text) this.#insert(text, (length) => M._tw_commit(this.id, length));
  }

  pasteText(text) {
    this.#insert(text ?? '', (length) => M._tw_paste(this.id, length));
  }

  onCompositionStart() {
    let room = 1;
    this.user(() => (room = M._tw_can_compose(this.id)));
    // No room for what the input method would commit: it ends without a commit, and the
    // element shows the engine's text again.
    if (!room) {
      this.#resync = true;
      this.#refocusing = true;
      this.element.blur();
      this.element.focus();
      this.#refocusing = false;
    }
  }

  onCompositionEnd(event) {
    const text = event.data ?? '';
    this.#resync = true;
    this.user(() => {
      writeBuffer(text);
      M._tw_commit(this.id, text.length);
    }, false);
  }

  #clipboard(event, cut) {
    event.preventDefault();
    let copied = null;
    this.user(() => {
      if (M._tw_copy(this.id, cut)) copied = result();
    });
    if (copied !== null) event.clipboardData.setData('text/plain', copied);
  }

  onCopy(event) {
    this.#clipboard(event, 0);
  }

  onCut(event) {
    this.#clipboard(event, 1);
  }

  onPaste(event) {
    event.preventDefault();
    this.#insert(event.clipboardData?.getData('text/plain') ?? '', (length) => M._tw_paste(this.id, length));
  }

  onDragStart(event) {
    event.preventDefault();
  }

  onDrop(event) {
    event.preventDefault();
    const text = event.dataTransfer?.getData('text/plain') ?? '';
    if (document.activeElement !== this.element) this.element.focus();
    this.#insert(text, (length) => M._tw_paste(this.id, length));
  }

  // Focus that goes to the field's own popup and comes back from it is no focus change.
  onFocus(event) {
    if (this.#refocusing || this.returning || this.fromPopup(event.relatedTarget)) return;
    this.#changedSinceFocus = false;
    this.user(() => M._tw_focus(this.id, 1));
  }

  onBlur(event) {
    if (this.#refocusing) return;
    if (this.popup && this.fromPopup(event.relatedTarget)) return;
    if (this.popup && !event.relatedTarget) return;
    this.#leave();
  }

  // The focus has left the field: a text changed since it came is committed, as by a native
  // input, with a `change` event.
  #leave() {
    this.user(() => M._tw_focus(this.id, 0), false);
    if (!this.#changedSinceFocus || !fields.has(this.id)) return;
    this.#changedSinceFocus = false;
    this.element.dispatchEvent(new Event('change', { bubbles: true }));
  }

  #mouse(kind, event) {
    const button = kind === MOUSE.move ? event.buttons & 7 : BUTTON[event.button] ?? 0;
    const x = event.offsetX * TWIPS_PER_PIXEL, y = event.offsetY * TWIPS_PER_PIXEL;
    this.user(() => M._tw_mouse(this.id, kind, button, shiftState(event), x, y));
  }

  // The engine selects the whole text on a press: the browser's own caret placement and drag
  // selection would undo that, so a left press only gives the focus.
  onMouseDown(event) {
    if (event.button === 0) {
      event.preventDefault();
      if (document.activeElement !== this.element) this.element.focus();
    }
    this.#mouse(MOUSE.down, event);
  }

  onMouseMove(event) {
    this.#mouse(MOUSE.move, event);
  }

  onMouseUp(event) {
    this.#mouse(MOUSE.up, event);
  }

  onClick() {
    this.user(() => M._tw_mouse(this.id, MOUSE.click, 0, 0, 0, 0));
  }

  onDblClick() {
    this.user(() => M._tw_mouse(this.id, MOUSE.dblclick, 0, 0, 0, 0));
  }

  // What the element tells a phone's keyboard and assistive technology of the settings: digits
  // for the numeric and date styles, an amount's keys for money, and whether it is read-only.
  reflectSettings() {
    const element = this.element;
    const style = this.EditStyle;
    element.inputMode = INPUT_MODES[style] ?? 'text';
    element.enterKeyHint = style === MULTI_LINE ? 'enter' : 'done';
    const readOnly = this.ReadOnly;
    element.readOnly = readOnly;
    if (readOnly) element.setAttribute('aria-readonly', 'true');
    else element.removeAttribute('aria-readonly');
  }

  // For the runtime's tests, which set a row up as the other runtimes' tests do: the text and
  // selection put into the box directly, without the control's rules.
  get [Symbol.for('tamlor.box')]() {
    return {
      show: (text, selStart, selLength) =>
        this.operation(() => {
          writeBuffer(text);
          M._tw_show(this.id, text.length, selStart, selLength);
        }),
      text: () => {
        M._tw_box_text(this.id);
        return result();
      },
    };
  }

  leftByPopup() {
    if (fields.has(this.id) && document.activeElement !== this.element) this.#leave();
  }

  fromPopup(target) {
    const popup = popupOf(this.popup);
    return Boolean(popup && target && popup.element.contains(target));
  }

  resize() {
    const width = this.element.clientWidth * TWIPS_PER_PIXEL, height = this.element.clientHeight * TWIPS_PER_PIXEL;
    if (fields.has(this.id)) this.operation(() => M._tw_size(this.id, width, height));
  }
}

for (const name of PROPERTIES) {
  Object.defineProperty(Field.prototype, name, {
    get() {
      return this.invoke(name, INVOKE.get);
    },
    set(value) {
      if (name === 'EditStyle' && Number(value) === MULTI_LINE && !(this.element instanceof HTMLTextAreaElement))
        throw Object.assign(new Error('the multi-line style needs a <textarea>'), { number: 380 });
      this.invoke(name, INVOKE.put, value);
      // A read-only field offers no calendar: an open one closes.
      if (name === 'ReadOnly' && this.ReadOnly && this.popup) this.operation(() => M._tw_close_popup(this.id));
      if (name === 'EditStyle' || name === 'ReadOnly') this.reflectSettings();
    },
  });
}

const attached = new WeakMap(); // element -> the promise of its field

// The element's own value property, as its class defines it.
function nativeValue(element) {
  return Object.getOwnPropertyDescriptor(Object.getPrototypeOf(element), 'value');
}

// Attaches the engine to an <input> (the single-line and the locked styles) or a <textarea> (the
// multi-line style). The options are the control's properties and a messageBox(prompt) callback
// (the page's alert when left out); the element's own value is the first Text unless the options
// give one. An element that has a field already gives that field, and the settings stay as they
// are: each attach is undone by one detach, so a framework that attaches, detaches and attaches
// again, in either order, leaves one field.
export async function attach(element, options = {}) {
  const textarea = element instanceof HTMLTextAreaElement;
  if (!textarea && !(element instanceof HTMLInputElement))
    throw Object.assign(new Error('attach takes an <input> or a <textarea>'), { number: 5 });
  const pending = attached.get(element);
  if (pending) {
    const field = await pending.catch(() => null);
    if (field && fields.has(field.id)) {
      ++field.attachments;
      return field;
    }
  }
  const made = create(element, textarea, options);
  attached.set(element, made);
  made.catch(() => attached.get(element) === made && attached.delete(element));
  return made;
}

async function create(element, textarea, options) {
  await ready();
  const id = M._tw_create(textarea ? 1 : 0);
  const error = failure();
  if (error) throw error;
  const field = new Field(element, id, options);
  fields.set(id, field);
  element.autocomplete = 'off';
  element.spellcheck = false;
  const settings = { ...options };
  if (settings.Text === undefined) settings.Text = element.value;
  try {
    for (const name of SETTING_ORDER) if (settings[name] !== undefined) field[name] = settings[name];
  } catch (failed) {
    field.detach();
    throw failed;
  }
  field.reflectSettings();
  field.standInForValue();
  field.wire();
  field.resize();
  if (document.activeElement === element) field.user(() => M._tw_focus(id, 1), false);
  return field;
}
