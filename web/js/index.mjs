// Tamlor's entry field over a page's <input> or <textarea>, with the engine in WebAssembly.
import { M, failure, writeBuffer } from './bridge.mjs';
import './calendar.mjs';

export { attach } from './field.mjs';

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
