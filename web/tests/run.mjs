// The browser build's tests: the package in headless Chromium, driven through the DevTools
// protocol with real key events, Input.insertText and Input.imeSetComposition, and the clipboard.
// The typing, paste, clipboard, undo, byte-budget and full-width rows are the C++ suites' own,
// exported at build time.
//     node web/tests/run.mjs BUILD_WEB_FOLDER
import { createRequire } from 'node:module';
import path from 'node:path';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { findChromium, serve, chromiumArguments } from './browser.mjs';
import { playKeys, heardKeys, withoutModifierKeys } from './keys.mjs';

const web = path.resolve(process.argv[2] ?? 'build/web');
const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.join(web, 'node', 'package.json'))('playwright-core');
const tables = JSON.parse(readFileSync(path.join(web, 'tables.json'), 'utf8'));

const results = { passed: 0, failed: 0 };
function check(name, failures) {
  if (failures.length === 0) {
    results.passed++;
  } else {
    results.failed++;
    console.log(`FAILED ${name}\n  ${failures.join('\n  ')}`);
  }
}
function expectEqual(failures, what, actual, expected) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) failures.push(`${what}: ${a}, expected ${e}`);
}

const server = await serve({ '/tests/': here, '/': web });
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArguments() });
const pageErrors = [];

// The test page in a context of its own, and the helpers that set a row up and read it back.
async function openPage(contextOptions) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.clock.setFixedTime(new Date(2002, 3, 10, 12, 0, 0));
  await page.goto(`${server.url}/tests/page.html`);
  await page.waitForFunction(() => window.ready === true);
  const session = await context.newCDPSession(page);
  const state = () => page.evaluate(() => ({ state: t.state(), screen: t.screen(), events: t.log, writes: t.valueWrites }));
  async function prepare(setup, before) {
    await page.evaluate((setup) => t.setup(setup), setup);
    if (contextOptions.hasTouch) await page.tap('#field');
    else await page.focus('#field');
    await page.evaluate((before) => t.show(before), before);
  }
  return { page, session, state, prepare };
}

const { page, session, state, prepare } = await openPage({ permissions: ['clipboard-read', 'clipboard-write'] });
const setClipboard = (text) => page.evaluate((text) => navigator.clipboard.writeText(text), text);

const only = process.env.TAMLOR_WEB_TESTS ? new RegExp(process.env.TAMLOR_WEB_TESTS) : null;

async function run(name, body) {
  if (only && !only.test(name)) return;
  const failures = [];
  pageErrors.length = 0;
  try {
    await body(failures);
  } catch (error) {
    failures.push(String(error?.stack ?? error));
  }
  for (const error of pageErrors) failures.push(`page error: ${error}`);
  check(name, failures);
}

// --- The C++ suites' tables --------------------------------------------------------------------------

for (const row of tables.typing) {
  await run(`Typing/${row.name}`, async (failures) => {
    await prepare(row.setup, row.before);
    await playKeys(page, session, row.keys);
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
    expectEqual(failures, 'events', withoutModifierKeys(seen.events), row.events);
    if (failures.length && process.env.TAMLOR_WEB_TESTS) failures.push(`events: ${seen.events.join(' ')}`);
    if (row.headlessAfter !== row.after) failures.push(`the row does not hold on the headless runtime: ${row.headlessAfter}`);
  });
}

for (const row of tables.paste) {
  await run(`Paste/${row.name}`, async (failures) => {
    await prepare(row.setup, row.before);
    await setClipboard(row.pasted.replaceAll('␣', ' '));
    await playKeys(page, session, '{C-V}');
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
    const codes = seen.events.filter((e) => e.startsWith('KeyPress(')).map((e) => Number(e.slice(9, -1)));
    expectEqual(failures, 'key presses', codes, row.keyPresses);
    if (seen.writes > 1) failures.push(`the element's value was written ${seen.writes} times in one paste`);
  });
}

for (const row of tables.clipboard) {
  await run(`Clipboard/${row.name}`, async (failures) => {
    await prepare(row.setup, row.before);
    await setClipboard('old');
    if (row.hostCancels)
      await page.evaluate(() => t.field.addEventListener('KeyPress', (event) => (event.detail.keyAscii = 0)));
    await playKeys(page, session, row.keys);
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
    expectEqual(failures, 'clipboard', await page.evaluate(() => navigator.clipboard.readText()), row.clipboard);
    const codes = seen.events.filter((e) => e.startsWith('KeyPress(')).map((e) => Number(e.slice(9, -1)));
    expectEqual(failures, 'key presses', codes, row.keyPresses);
  });
}

for (const row of tables.undo) {
  await run(`Undo/${row.name}`, async (failures) => {
    await prepare(row.setup, row.before);
    await setClipboard(row.clipboard);
    await playKeys(page, session, row.keys);
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
  });
}

async function prepareBudget(row) {
  await page.evaluate((codePage) => t.tamlor.SetAnsiCodePage(codePage), row.codePage);
  await prepare({ style: row.style, mask: row.mask, decPlace: 0, separator: '/' }, row.before);
  await playKeys(page, session, row.typedEarlier);
  await page.evaluate((maxBytes) => {
    t.field.MaxBytes = maxBytes;
    t.clear();
  }, row.maxBytes);
}

for (const row of tables.budget) {
  await run(`ByteBudget/${row.name}`, async (failures) => {
    await prepareBudget(row);
    await playKeys(page, session, row.keys);
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
    expectEqual(failures, 'heard', heardKeys(seen.events), row.heard);
  });
}

for (const row of tables.budgetPaste) {
  await run(`ByteBudgetPaste/${row.name}`, async (failures) => {
    await prepareBudget({ ...row, mask: '', typedEarlier: '' });
    await setClipboard(row.pasted);
    await playKeys(page, session, '{C-V}');
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'heard', heardKeys(seen.events), '^V');
  });
}
await page.evaluate(() => t.tamlor.SetAnsiCodePage(949));

for (const row of tables.fullWidth) {
  await run(`FullWidth/${row.name}`, async (failures) => {
    await prepare(row.setup, row.before);
    if (row.pasted) await setClipboard(row.text);
    await playKeys(page, session, row.pasted ? '{C-V}' : row.text);
    const seen = await state();
    expectEqual(failures, 'state', seen.state, row.after);
    expectEqual(failures, 'screen', seen.screen, row.after);
    expectEqual(failures, 'heard', heardKeys(seen.events), row.heard);
  });
}

// A Double written to Text reads back in the native build's digits; a whole number past 32 bits
// is a Double, not a Long.
await run('NumberTexts/AreTheNativeBuildsDigits', async (failures) => {
  const seen = await page.evaluate(async (values) => {
    await t.make({ EditStyle: 0 });
    return values.map((value) => ((t.field.Text = value), t.field.Text));
  }, tables.numberTexts.map((row) => row.value));
  tables.numberTexts.forEach((row, i) => expectEqual(failures, `Text = ${row.value}`, seen[i], row.text));
});

// --- The browser's own paths ---------------------------------------------------------------------------

const { browserTests } = await import('./browser-tests.mjs');
for (const [name, body] of browserTests) {
  await run(`Browser/${name}`, (failures) => body({ page, session, failures, expectEqual, prepare, state, setClipboard, pageErrors }));
}

const { calendarTests } = await import('./calendar-tests.mjs');
for (const [name, body] of calendarTests) await run(name, (failures) => body({ page, session, failures, expectEqual, prepare }));

const { elementTests } = await import('./element-tests.mjs');
for (const [name, body] of elementTests) await run(name, (failures) => body({ page, session, failures, expectEqual }));

const { frameworkTests } = await import('./framework-tests.mjs');
for (const [name, body] of frameworkTests)
  await run(name, (failures) => body({ page, session, failures, expectEqual, prepare, state, setClipboard }));

const { buildSamples } = await import('./samples.mjs');
const { SAMPLES, checkSample } = await import('./sample-tests.mjs');
if (!only || SAMPLES.some((name) => only.test(`Sample/${name}`))) await buildSamples(web, path.join(here, '..', 'samples'));
for (const name of SAMPLES)
  await run(`Sample/${name}`, (failures) => checkSample(browser, `${server.url}/samples/${name}/index.html`, failures, expectEqual));

const { packageTests } = await import('./package-tests.mjs');
for (const [name, body] of packageTests(web, here)) await run(name, (failures) => body({ failures, expectEqual }));

const phone = await openPage({ isMobile: true, hasTouch: true, viewport: { width: 412, height: 860 } });
const { phoneTests } = await import('./phone-tests.mjs');
for (const [name, body] of phoneTests) await run(name, (failures) => body({ ...phone, failures, expectEqual }));

await browser.close();
server.close();
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
