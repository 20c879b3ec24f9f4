// Tamlor's entry field over a page's <input> or <textarea>: the engine in WebAssembly, the element
// as its inner box. The element shows the text; every edit goes through the engine, and the
// element is brought in line with it once after each operation.
import createTamlor from './tamlor-engine.mjs';

const fields = new Map(); // module id -> Field
const popups = new Map(); // form handle -> { element, field }
const timers = new Map(); // timer id -> interval handle
let current = null; // the field whose operation runs now, for the message box

const EVENT_NAMES = [null, 'Change', 'Click', 'DblClick', 'KeyDown', 'KeyPress', 'KeyUp', 'MouseDown', 'MouseMove', 'MouseUp'];
const PROPERTIES = ['Text', 'SelStart', 'SelLength', 'SelText', 'EditStyle', 'DecPlace', 'Mask', 'Separator', 'Align',
  'MaxBytes', 'Enabled', 'ReadOnly', 'Money', 'MaxLength', 'hWnd'];
// Settings are applied in this order: the style first, since writing it resets the others.
const SETTING_ORDER = ['EditStyle', 'Mask', 'Separator', 'DecPlace', 'Money', 'MaxLength', 'MaxBytes', 'Align', 'Text',
  'SelStart', 'SelLength', 'Enabled', 'ReadOnly'];
const KIND = { none: 0, number: 1, boolean: 2, text: 3, date: 4, integer: 5 };
const INVOKE = { method: 0, get: 1, put: 2 };
const VIEW_TEXT = 1, VIEW_SELECTION = 2, VIEW_LOOK = 4;
const SHIFT = 1, CTRL = 2, ALT = 4;
const TWIPS_PER_PIXEL = 15;
const MULTI_LINE = 1;
const DAY_MS = 86400000;
const EPOCH = Date.UTC(1899, 11, 30);

// --- The module and the page's side of its bridge ------------------------------------------------------

function readText(pointer, length) {
  const units = M.HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
  let text = '';
  for (let i = 0; i < length; i += 8192) text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
  return text;
}

function writeBuffer(...texts) {
  const length = texts.reduce((sum, text) => sum + text.length, 0);
  let at = M._tw_buffer(length) >> 1;
  const heap = M.HEAPU16;
  for (const text of texts) for (let i = 0; i < text.length; ++i) heap[at++] = text.charCodeAt(i);
}

const result = () => readText(M._tw_result(), M._tw_result_length());

function failure() {
  const number = M._tw_error_number();
  if (!number) return null;
  const pointer = M._tw_error_message();
  let end = pointer;
  while (M.HEAPU8[end]) ++end;
  const error = new Error(new TextDecoder().decode(M.HEAPU8.subarray(pointer, end)));
  error.number = number;
  return error;
}

function serialFromDate(date) {
  const local = Date.UTC(date.getFullYear(), date.getMonth(), date.getDate(), date.getHours(), date.getMinutes(),
    date.getSeconds(), date.getMilliseconds());
  return (local - EPOCH) / DAY_MS;
}

const page = {
  text: readText,
  raiseEvent(id, dispid, count) {
    const field = fields.get(id);
    if (!field) return;
    const numbers = M.HEAPF64.subarray(M._tw_event_arguments() >> 3, (M._tw_event_arguments() >> 3) + 4);
    const name = EVENT_NAMES[dispid];
    const keys = name === 'KeyPress' ? ['keyAscii'] : count === 2 ? ['keyCode', 'shift'] : ['button', 'shift', 'x', 'y'];
    const detail = {};
    for (let i = 0; i < count; ++i) detail[keys[i]] = numbers[i];
    // Listeners run as the page runs any event's: one that throws is reported, the others go on.
    field.dispatchEvent(new CustomEvent(name, { detail }));
    const back = M.HEAPF64.subarray(M._tw_event_arguments() >> 3, (M._tw_event_arguments() >> 3) + 4);
    for (let i = 0; i < count; ++i) back[i] = Number(detail[keys[i]]) || 0;
  },
  messageBox(text) {
    const show = current?.messageBox ?? ((prompt) => globalThis.alert(prompt));
    show(text);
  },
  now: () => serialFromDate(new Date()),
  showPopup(form, id) {
    const field = fields.get(id);
    if (!field) return;
    const element = document.createElement('div');
    element.className = 'tamlor-calendar';
    element.tabIndex = 0;
    element.setAttribute('role', 'dialog');
    popups.set(form, { element, field });
    field.popup = form;
    element.addEventListener('keydown', (event) => popupKey(form, event));
    // The popup keeps the focus while it is clicked; a day's click picks it.
    element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', (event) => popupClick(form, event));
    document.body.appendChild(element);
    page.drawPopup(form);
    placePopup(element, field.element);
    element.focus();
  },
  hidePopup(form) {
    const popup = popups.get(form);
    if (!popup) return;
    popups.delete(form);
    const hadFocus = popup.element.contains(document.activeElement);
    popup.field.popup = 0;
    popup.element.remove();
    if (hadFocus && popup.field.element.isConnected) {
      popup.field.returning = true;
      popup.field.element.focus();
      popup.field.returning = false;
    } else {
      // The focus went from the popup to somewhere else: the field has lost it, once the popup's
      // own closing is over.
      setTimeout(() => popup.field.leftByPopup(), 0);
    }
  },
  drawPopup(form) {
    const popup = popups.get(form);
    const day = M._tw_popup_day(form);
    if (popup && day) drawCalendar(popup.element, Math.floor(day / 10000), Math.floor(day / 100) % 100, day % 100);
  },
  setTimer(id, interval) {
    clearInterval(timers.get(id));
    timers.delete(id);
    if (interval > 0) timers.set(id, setInterval(() => M._tw_timer_tick(id), interval));
  },
  focusedForm() {
    for (const [form, popup] of popups) if (popup.element.contains(document.activeElement)) return form;
    return 0;
  },
};

const M = await createTamlor({ tamlorPage: page });

// --- The calendar popup --------------------------------------------------------------------------------

const WEEKDAYS = ['일', '월', '화', '수', '목', '금', '토'];

function drawCalendar(element, year, month, day) {
  const first = new Date(Date.UTC(year, month - 1, 1)).getUTCDay();
  const days = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const cells = [];
  for (let i = 0; i < first; ++i) cells.push('<td></td>');
  for (let d = 1; d <= days; ++d) {
    const chosen = d === day ? ' class="tamlor-day-current" aria-selected="true"' : '';
    cells.push(`<td><button type="button" tabindex="-1" data-day="${d}"${chosen}>${d}</button></td>`);
  }
  const rows = [];
  for (let i = 0; i < cells.length; i += 7) rows.push(`<tr>${cells.slice(i, i + 7).join('')}</tr>`);
  element.innerHTML =
    `<div class="tamlor-calendar-head"><button type="button" tabindex="-1" data-step="-1" aria-label="이전 달">‹</button>` +
    `<span>${year}년 ${month}월</span><button type="button" tabindex="-1" data-step="1" aria-label="다음 달">›</button></div>` +
    `<table><thead><tr>${WEEKDAYS.map((w) => `<th>${w}</th>`).join('')}</tr></thead><tbody>${rows.join('')}</tbody></table>`;
  element.dataset.year = year;
  element.dataset.month = month;
}

// Under the field, moved left or above it where the viewport has no room.
function placePopup(element, under) {
  element.style.position = 'fixed';
  const field = under.getBoundingClientRect();
  const own = element.getBoundingClientRect();
  const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
  let left = Math.min(field.left, width - own.width);
  let top = field.bottom;
  if (top + own.height > height && field.top - own.height >= 0) top = field.top - own.height;
  element.style.left = `${Math.max(0, left)}px`;
  element.style.top = `${Math.max(0, Math.min(top, height - own.height))}px`;
}

function popupCall(form, call) {
  const popup = popups.get(form);
  if (!popup) return;
  popup.field.operation(call);
  page.drawPopup(form);
}

function popupKey(form, event) {
  event.preventDefault();
  event.stopPropagation();
  popupCall(form, () => M._tw_popup_key(form, keyCodeOf(event), shiftState(event)));
}

function popupClick(form, event) {
  const button = event.target.closest('button');
  if (!button) return;
  const element = popups.get(form)?.element;
  if (button.dataset.step) {
    popupCall(form, () => M._tw_popup_key(form, button.dataset.step < 0 ? 33 : 34, 0));
  } else if (button.dataset.day) {
    popupCall(form, () => M._tw_popup_pick(form, +element.dataset.year, +element.dataset.month, +button.dataset.day));
  }
}

// --- The field -------------------------------------------------------------------------------------------

function shiftState(event) {
  return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0);
}

// Key codes of the named keys, for an event a page made itself (its keyCode is 0).
const KEY_CODES = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, PageUp: 33, PageDown: 34, End: 35, Home: 36,
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Delete: 46, F4: 115 };
const keyCodeOf = (event) => event.keyCode || KEY_CODES[event.key] || 0;

// Mouse buttons as the control's events number them: 1 left, 2 right, 4 middle.
const BUTTON = [1, 4, 2];

class Field extends EventTarget {
  #listeners = [];
  #depth = 0;
  #detachPending = false;
  #swallowKeyUp = 0;
  #resync = false;
  #refocusing = false;

  constructor(element, id, options) {
    super();
    this.element = element;
    this.id = id;
    this.messageBox = options.messageBox;
    this.popup = 0;
  }

  // One operation of the user or the host: the element shows its result once, afterwards; an error
  // of the library is thrown then, as an Error with its number.
  operation(call) {
    ++this.#depth;
    const outer = current;
    current = this;
    let error = null;
    let value;
    try {
      value = call();
      error = failure();
    } finally {
      current = outer;
      if (--this.#depth === 0) {
        this.#render();
        if (this.#detachPending) this.#destroy();
      }
    }
    if (error) throw error;
    return value;
  }

  invoke(name, kind, value) {
    this.#checkAlive();
    let argument = KIND.none, number = 0, text = '';
    if (value !== undefined) {
      if (typeof value === 'boolean') (argument = KIND.boolean), (number = value ? 1 : 0);
      else if (typeof value === 'number') (argument = Number.isInteger(value) ? KIND.integer : KIND.number), (number = value);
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

  detach() {
    if (!fields.has(this.id)) return;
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
      if (element.value !== text) element.value = text;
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
    });
  }

  listen(target, type, listener) {
    target.addEventListener(type, listener);
    this.#listeners.push([target, type, listener]);
  }

  wire() {
    const element = this.element;
    const id = this.id;
    const typeUnits = (text, shift) => {
      for (let i = 0; i < text.length; ++i) M._tw_character(id, text.charCodeAt(i), shift);
    };
    this.listen(element, 'keydown', (event) => {
      if (event.isComposing || event.keyCode === 229) return; // the input method's own keys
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
        if (letter >= 'a' && letter <= 'z') this.user(() => M._tw_character(id, letter.charCodeAt(0) - 96, shift));
        else if (key === 'Backspace') this.user(() => M._tw_character(id, 127, shift));
        return;
      }
      if (event.altKey || event.metaKey) return;
      if (key === 'Backspace' || key === 'Enter' || key === 'Escape') {
        event.preventDefault();
        this.user(() => M._tw_character(id, key === 'Backspace' ? 8 : key === 'Enter' ? 13 : 27, shift));
      } else if (key === 'Delete') {
        // Shift+Delete cuts a selection (the page's cut event); with none it is Delete.
        if (event.shiftKey && element.selectionStart !== element.selectionEnd) return;
        event.preventDefault();
        this.user(() => M._tw_delete(id, 0));
      } else if ([...key].length === 1) {
        event.preventDefault();
        this.user(() => typeUnits(key, shift));
      }
      // Tab, the arrows, Home, End and the page keys are the browser's: it moves the focus or the caret.
    });
    this.listen(element, 'keyup', (event) => {
      if (this.#swallowKeyUp && keyCodeOf(event) === this.#swallowKeyUp) {
        this.#swallowKeyUp = 0;
        return;
      }
      if (event.isComposing || event.keyCode === 229) return;
      this.user(() => M._tw_key_up(id, keyCodeOf(event), shiftState(event)));
    });
    this.listen(element, 'beforeinput', (event) => {
      const type = event.inputType;
      if (type === 'insertCompositionText' || !event.cancelable) return; // the input method shows its own text
      event.preventDefault();
      if (type === 'insertText' && event.data) {
        this.user(() => {
          writeBuffer(event.data);
          M._tw_commit(id, event.data.length);
        });
      }
      else if (type === 'insertLineBreak' || type === 'insertParagraph') this.user(() => M._tw_character(id, 13, 0));
      else if (type === 'historyUndo') this.user(() => M._tw_history(id, 0));
      else if (type === 'historyRedo') this.user(() => M._tw_history(id, 1));
      else if (type === 'deleteContent' || type === 'deleteContentBackward' || type === 'deleteContentForward')
        this.user(() => M._tw_delete(id, 1));
    });
    this.listen(element, 'compositionstart', () => {
      let room = 1;
      this.user(() => (room = M._tw_can_compose(id)));
      // No room for what the input method would commit: it ends without a commit, and the
      // element shows the engine's text again.
      if (!room) {
        this.#resync = true;
        this.#refocusing = true;
        element.blur();
        element.focus();
        this.#refocusing = false;
      }
    });
    this.listen(element, 'compositionend', (event) => {
      const text = event.data ?? '';
      this.#resync = true;
      this.user(() => {
        writeBuffer(text);
        M._tw_commit(id, text.length);
      }, false);
    });
    const clipboard = (cut) => (event) => {
      event.preventDefault();
      let copied = null;
      this.user(() => {
        if (M._tw_copy(id, cut)) copied = result();
      });
      if (copied !== null) event.clipboardData.setData('text/plain', copied);
    };
    this.listen(element, 'copy', clipboard(0));
    this.listen(element, 'cut', clipboard(1));
    this.listen(element, 'paste', (event) => {
      event.preventDefault();
      const text = event.clipboardData?.getData('text/plain') ?? '';
      this.user(() => {
        writeBuffer(text);
        M._tw_paste(id, text.length);
      });
    });
    this.listen(element, 'dragstart', (event) => event.preventDefault());
    this.listen(element, 'drop', (event) => {
      event.preventDefault();
      const text = event.dataTransfer?.getData('text/plain') ?? '';
      if (document.activeElement !== element) element.focus();
      this.user(() => {
        writeBuffer(text);
        M._tw_paste(id, text.length);
      });
    });
    // Focus that goes to the field's own popup and comes back from it is no focus change.
    this.listen(element, 'focus', (event) => {
      if (this.#refocusing || this.returning || this.fromPopup(event.relatedTarget)) return;
      this.user(() => M._tw_focus(id, 1));
    });
    this.listen(element, 'blur', (event) => {
      if (this.#refocusing) return;
      if (this.popup && this.fromPopup(event.relatedTarget)) return;
      if (this.popup && !event.relatedTarget) return;
      this.user(() => M._tw_focus(id, 0));
    });
    const mouse = (kind) => (event) => {
      const button = kind === 1 ? event.buttons & 7 : BUTTON[event.button] ?? 0;
      const x = event.offsetX * TWIPS_PER_PIXEL, y = event.offsetY * TWIPS_PER_PIXEL;
      this.user(() => M._tw_mouse(id, kind, button, shiftState(event), x, y));
    };
    // The engine selects the whole text on a press: the browser's own caret placement and drag
    // selection would undo that, so a left press only gives the focus.
    this.listen(element, 'mousedown', (event) => {
      if (event.button === 0) {
        event.preventDefault();
        if (document.activeElement !== element) element.focus();
      }
      mouse(0)(event);
    });
    this.listen(element, 'mousemove', mouse(1));
    this.listen(element, 'mouseup', mouse(2));
    this.listen(element, 'click', () => this.user(() => M._tw_mouse(id, 3, 0, 0, 0, 0)));
    this.listen(element, 'dblclick', () => this.user(() => M._tw_mouse(id, 4, 0, 0, 0, 0)));
    if (typeof ResizeObserver === 'function') {
      this.resizeObserver = new ResizeObserver(() => this.resize());
      this.resizeObserver.observe(element);
    }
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
    if (fields.has(this.id) && document.activeElement !== this.element) this.user(() => M._tw_focus(this.id, 0), false);
  }

  fromPopup(target) {
    const popup = popups.get(this.popup);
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
    },
  });
}

// Attaches the engine to an <input> (the single-line and the locked styles) or a <textarea> (the
// multi-line style). The options are the control's properties and a messageBox(prompt) callback
// (the page's alert when left out); the element's own value is the first Text unless the options
// give one.
export async function attach(element, options = {}) {
  const textarea = element instanceof HTMLTextAreaElement;
  if (!textarea && !(element instanceof HTMLInputElement))
    throw Object.assign(new Error('attach takes an <input> or a <textarea>'), { number: 5 });
  for (const [other] of fields) if (fields.get(other).element === element)
    throw Object.assign(new Error('the element already has a field'), { number: 5 });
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
  field.wire();
  field.resize();
  if (document.activeElement === element) field.user(() => M._tw_focus(id, 1));
  return field;
}

// The length of a text in bytes of the ANSI code page (949 unless chosen otherwise).
export function ByteLength(text) {
  text = String(text);
  writeBuffer(text);
  const length = M._tw_byte_length(text.length);
  const error = failure();
  if (error) throw error;
  return length;
}

export function SetAnsiCodePage(codePage) {
  M._tw_set_code_page(codePage);
  const error = failure();
  if (error) throw error;
}

export function AnsiCodePage() {
  return M._tw_code_page();
}
