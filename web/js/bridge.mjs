// The bridge to the engine: the module in WebAssembly, its heap, and the page's side of the calls
// the engine makes (events, message box, clock, timers, the calendar popup's window).
import createTamlor from './tamlor-engine.mjs';

export const fields = new Map(); // module id -> Field
// The field whose operation runs now: its message box shows the engine's messages.
export const session = { current: null };

const EVENT_NAMES = [null, 'Change', 'Click', 'DblClick', 'KeyDown', 'KeyPress', 'KeyUp', 'MouseDown', 'MouseMove', 'MouseUp'];
const DAY_MS = 86400000;
const EPOCH = Date.UTC(1899, 11, 30);
const timers = new Map(); // timer id -> interval handle

export let M = null;

export function readText(pointer, length) {
  const units = M.HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
  let text = '';
  for (let i = 0; i < length; i += 8192) text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
  return text;
}

// Writes the texts one after the other into the engine's input buffer.
export function writeBuffer(...texts) {
  const length = texts.reduce((sum, text) => sum + text.length, 0);
  let at = M._tw_buffer(length) >> 1;
  const heap = M.HEAPU16;
  for (const text of texts) for (let i = 0; i < text.length; ++i) heap[at++] = text.charCodeAt(i);
}

export const result = () => readText(M._tw_result(), M._tw_result_length());

// The library's error of the last call, as an Error with its number, or null.
export function failure() {
  const number = M._tw_error_number();
  if (!number) return null;
  const pointer = M._tw_error_message();
  let end = pointer;
  while (M.HEAPU8[end]) ++end;
  const error = new Error(new TextDecoder().decode(M.HEAPU8.subarray(pointer, end)));
  error.number = number;
  return error;
}

export function serialFromDate(date) {
  const local = Date.UTC(date.getFullYear(), date.getMonth(), date.getDate(), date.getHours(), date.getMinutes(),
    date.getSeconds(), date.getMilliseconds());
  return (local - EPOCH) / DAY_MS;
}

// What the engine calls on the page. The calendar popup adds its window's calls (calendar.mjs).
export const page = {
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
    const show = session.current?.messageBox ?? ((prompt) => globalThis.alert(prompt));
    show(text);
  },
  now: () => serialFromDate(new Date()),
  setTimer(id, interval) {
    clearInterval(timers.get(id));
    timers.delete(id);
    if (interval > 0) timers.set(id, setInterval(() => M._tw_timer_tick(id), interval));
  },
};

let loading = null;
let codePageFolder = null; // where the code pages' files are; beside this module unless given

// Loads the engine, once: the first attach does, or a page that wants it early. A bundler that
// does not emit the .wasm beside the module gives its URL or its bytes, { wasm: url | bytes },
// and the folder of the code pages' files, { codePages: url }.
export function ready(options = {}) {
  if (!loading) {
    if (options.codePages !== undefined) codePageFolder = String(options.codePages).replace(/\/?$/, '/');
    const settings = { tamlorPage: page };
    const wasm = options.wasm;
    if (wasm instanceof ArrayBuffer || ArrayBuffer.isView(wasm)) settings.wasmBinary = wasm;
    else if (wasm !== undefined) settings.locateFile = (file) => (file.endsWith('.wasm') ? String(wasm) : file);
    loading = createTamlor(settings).then(
      (module) => (M = module),
      (error) => {
        loading = null;
        throw error;
      });
  }
  return loading.then(() => undefined);
}

// The engine, for a call that cannot wait for it.
export function engine() {
  if (!M) throw Object.assign(new Error('the engine is not loaded yet: await ready() or attach a field first'), { number: 5 });
  return M;
}

// The module carries code page 949; another one is fetched from its file the first time a page
// asks for it. A code page without a file is left to the engine, which refuses it by name.
export async function loadCodePage(codePage) {
  await ready();
  if (M._tw_has_code_page(codePage) || !Number.isInteger(codePage) || codePage <= 0) return;
  const url = codePageFolder ? `${codePageFolder}codepage-${codePage}.bin` : new URL(`./codepage-${codePage}.bin`, import.meta.url);
  let response;
  try {
    response = await fetch(url);
  } catch {
    return;
  }
  if (!response.ok) return;
  const file = new Uint8Array(await response.arrayBuffer());
  M.HEAPU8.set(file, M._tw_bytes(file.length));
  M._tw_add_code_page(codePage);
  const error = failure();
  if (error) throw error;
}
