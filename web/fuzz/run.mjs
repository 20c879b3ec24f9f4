// The browser fuzz target: replays the seeds, then random runs, each step checked (driver.mjs).
//     node web/fuzz/run.mjs BUILD_WEB_FOLDER [SECONDS] [FINDINGS_FOLDER]
// SECONDS 0 (make test) replays the seeds and a few fixed random runs; more runs random ones
// until the time is up (make fuzz), writing each failing run to the findings folder.
import { createRequire } from 'node:module';
import path from 'node:path';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { findChromium, serve, chromiumArguments } from '../tests/browser.mjs';
import { play, randomRun } from './driver.mjs';

const web = path.resolve(process.argv[2] ?? 'build/web');
const seconds = Number(process.argv[3] ?? 0);
const findings = path.resolve(process.argv[4] ?? path.join(web, 'fuzz-findings'));
const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.join(web, 'node', 'package.json'))('playwright-core');

const server = await serve({ '/tests/': path.join(here, '..', 'tests'), '/': web });
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArguments() });
const context = await browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(String(error)));
await page.clock.setFixedTime(new Date(2002, 3, 10, 12, 0, 0));
await page.goto(`${server.url}/tests/page.html`);
await page.waitForFunction(() => window.ready === true);
const session = await context.newCDPSession(page);

let failed = 0, played = 0, steps = 0;
async function check(run) {
  const finding = await play(page, session, run, pageErrors);
  ++played;
  steps += run.steps.length;
  if (!finding) return;
  ++failed;
  console.log(`FAILED ${run.name} at step ${finding.step} ${JSON.stringify(finding.action)}\n  ${finding.failures.join('\n  ')}`);
  if (seconds > 0) {
    mkdirSync(findings, { recursive: true });
    writeFileSync(path.join(findings, `${run.name}.json`), JSON.stringify({ ...run, steps: run.steps.slice(0, finding.step + 1) }, null, 1));
  }
}

const seeds = path.join(here, 'seeds');
for (const file of readdirSync(seeds).filter((f) => f.endsWith('.json')).sort())
  await check({ name: file.replace(/\.json$/, ''), ...JSON.parse(readFileSync(path.join(seeds, file), 'utf8')) });
if (seconds > 0) {
  const end = Date.now() + seconds * 1000;
  for (let seed = Date.now() >>> 0; Date.now() < end; ++seed) await check(randomRun(seed, 200));
} else {
  for (const seed of [1, 2, 3, 4, 5, 6]) await check(randomRun(seed, 60));
}

await browser.close();
server.close();
console.log(`browser fuzz: ${played} runs, ${steps} steps, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
