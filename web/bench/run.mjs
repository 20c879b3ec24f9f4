// The browser field against two npm mask libraries (imask, maskito) in the same headless
// Chromium: the time per key from its keydown to the updated, laid-out value, at 13 and 1,000
// characters, and the gzip -9 size of what a page loads for the field.
//     node web/bench/run.mjs BUILD_WEB_FOLDER [ROUNDS]
import { createRequire } from 'node:module';
import path from 'node:path';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { findChromium, serve, chromiumArguments } from '../tests/browser.mjs';

const web = path.resolve(process.argv[2] ?? 'build/web');
const rounds = Number(process.argv[3] ?? 21);
const keysPerRound = 3;
const here = path.dirname(fileURLToPath(import.meta.url));
const modules = path.join(web, 'node', 'node_modules');
const { chromium } = createRequire(path.join(web, 'node', 'package.json'))('playwright-core');
const SIDES = ['tamlor', 'imask', 'maskito'];

// Cross-origin isolation gives the page its finest timer (5 µs instead of 100 µs).
const server = await serve({ '/bench/': here, '/node_modules/': modules, '/': web },
  { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' });
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArguments() });
const page = await browser.newPage();
page.on('console', (m) => process.env.TAMLOR_BENCH_DEBUG && console.log('page:', m.text()));
page.on('pageerror', (e) => console.log('page error:', String(e)));
page.on('crash', () => console.log('page crashed'));
await page.goto(`${server.url}/bench/page.html`);
await page.waitForFunction(() => window.ready === true);
if (!(await page.evaluate(() => crossOriginIsolated))) console.log('note: the page is not cross-origin isolated');

const phoneText = async (places) => {
  const pattern = await page.evaluate((places) => bench.phonePattern(places), places);
  let digit = 0;
  const filled = [...pattern].map((c) => (c === '#' ? String(digit++ % 10) : c)).join('');
  return { before: filled.slice(0, -1), caret: filled.length - 1, after: filled, key: filled.at(-1) };
};
const moneyText = (digits) => {
  const group = (s) => s.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  const whole = '1234567890'.repeat(Math.ceil(digits / 10)).slice(0, digits);
  const before = `${group(whole.slice(0, -1))}.00`;
  return { before, caret: before.length - 3, after: `${group(whole)}.00`, key: whole.at(-1) };
};

const ROWS = [
  { name: 'phone mask, 13 characters', job: 'phone', places: 11, text: await phoneText(11) },
  { name: 'phone mask, 1,000 characters', job: 'phone', places: 800, text: await phoneText(800) },
  { name: 'money, 2 decimals, 13 characters', job: 'money', text: moneyText(8) },
  { name: 'money, 2 decimals, 1,000 characters', job: 'money', text: moneyText(748) },
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function oneKey(text) {
  const shown = await page.evaluate(({ before, caret }) => bench.prepare(before, caret), text);
  await page.evaluate(() => bench.arm());
  await page.keyboard.press(text.key);
  const ms = await page.evaluate(() => bench.keyTime());
  const value = await page.evaluate(() => bench.value());
  return { ms, holds: ms !== null && shown.replaceAll(' ', '') === text.before && value.replaceAll(' ', '') === text.after };
}

const table = [];
for (const row of ROWS) {
  const rowStart = Date.now();
  const samples = Object.fromEntries(SIDES.map((side) => [side, []]));
  const holds = Object.fromEntries(SIDES.map((side) => [side, true]));
  for (let round = 0; round < rounds; ++round) {
    // ABBA: every other round runs the sides in the other order.
    for (const side of round % 2 ? [...SIDES].reverse() : SIDES) {
      await page.evaluate(({ side, job, places }) => bench.use(side, job, places), { side, job: row.job, places: row.places });
      for (let k = 0; k < keysPerRound; ++k) {
        const { ms, holds: held } = await oneKey(row.text);
        if (ms !== null) samples[side].push(ms);
        holds[side] &&= held;
      }
    }
  }
  process.stderr.write(`${row.name}: ${((Date.now() - rowStart) / 1000).toFixed(0)} s\n`);
  const us = Object.fromEntries(
    SIDES.map((side) => [side, holds[side] && samples[side].length ? median(samples[side]) * 1000 : null]));
  const peers = [us.imask, us.maskito].filter((v) => v !== null);
  const faster = peers.length ? Math.min(...peers) : null;
  table.push({ row: row.name, ...us, ratio: faster && us.tamlor !== null ? us.tamlor / faster : null });
}

const cell = (v) => (v === null ? 'n/a' : v.toFixed(0));
console.log(`\nTime per key, median of ${rounds * keysPerRound} keys per side (µs; ABBA rounds; n/a: the side cannot hold the text)\n`);
console.log('| row | Tamlor | imask | maskito | Tamlor / faster peer | goal ≤ 1.0x |');
console.log('|---|---:|---:|---:|---:|---|');
for (const r of table)
  console.log(`| ${r.row} | ${cell(r.tamlor)} | ${cell(r.imask)} | ${cell(r.maskito)} | ${r.ratio === null ? 'n/a' : r.ratio.toFixed(2) + 'x'} | ${r.ratio === null ? 'n/a' : r.ratio <= 1 ? 'met' : 'missed'} |`);

const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const ours = ['index.mjs', 'tamlor-engine.wasm', 'tamlor.css'].map((f) => [f, gz(path.join(web, 'tamlor', f))]);
const total = ours.reduce((sum, [, n]) => sum + n, 0);
console.log('\nWhat a page with one field of each style loads (gzip -9 bytes)\n');
console.log('| file | bytes |\n|---|---:|');
for (const [file, n] of ours) console.log(`| ${file} | ${n} |`);
console.log(`| all (goal ≤ 40,000: ${total <= 40000 ? 'met' : 'missed'}) | ${total} |`);
const peerSizes = {
  'imask (dist/imask.min.js)': gz(path.join(modules, 'imask/dist/imask.min.js')),
  'maskito (core + kit, index.esm.js, not minified)':
    gz(path.join(modules, '@maskito/core/index.esm.js')) + gz(path.join(modules, '@maskito/kit/index.esm.js')),
};
for (const [name, n] of Object.entries(peerSizes)) console.log(`| peer: ${name} | ${n} |`);

await browser.close();
server.close();
