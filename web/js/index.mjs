// Tamlor's entry field over a page's <input> or <textarea>, with the engine in WebAssembly.
import { engine, failure, loadCodePage, writeBuffer } from './bridge.mjs';
import './calendar.mjs';

export { ready } from './bridge.mjs';
export { attach } from './field.mjs';
export { TamlorField } from './element.mjs';

// The length of a text in bytes of the ANSI code page (949 unless chosen otherwise).
export function ByteLength(text) {
  text = String(text);
  const M = engine();
  writeBuffer(text);
  const length = M._tw_byte_length(text.length);
  const error = failure();
  if (error) throw error;
  return length;
}

// Chooses the ANSI code page of byte lengths. A code page other than 949 is loaded first, from
// its file beside the package's module: the promise settles once the code page is in use.
export async function SetAnsiCodePage(codePage) {
  await loadCodePage(codePage);
  const M = engine();
  M._tw_set_code_page(codePage);
  const error = failure();
  if (error) throw error;
}

export function AnsiCodePage() {
  return engine()._tw_code_page();
}
