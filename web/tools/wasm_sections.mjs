// The engine module's sections, raw and gzip -9, to see where the bytes of the .wasm go.
//     node web/tools/wasm_sections.mjs build/web/tamlor/tamlor-engine.wasm
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

const bytes = readFileSync(process.argv[2] ?? 'build/web/tamlor/tamlor-engine.wasm');
const NAMES = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element', 'code', 'data',
  'datacount', 'tag'];
let at = 8;
const leb = () => {
  let value = 0, shift = 0, byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return value;
};
console.log('| section | bytes | gzip -9 |\n|---|---:|---:|');
while (at < bytes.length) {
  const id = bytes[at++];
  const size = leb();
  const body = bytes.subarray(at, at + size);
  console.log(`| ${NAMES[id] ?? id} | ${size} | ${gzipSync(body, { level: 9 }).length} |`);
  at += size;
}
