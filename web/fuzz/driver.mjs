// The browser field's random driver: keys, a phone's 229 input, Hangul compositions, pastes,
// cut, copy, undo and redo, clicks, focus moves, writes by code and the calendar, on a field of
// a random style, with invariants after every step. A run is a list of steps, replayable as is.
import { playPhoneKeys } from '../tests/keys.mjs';

const STYLES = [
  { style: 0, mask: '', decPlace: 0, separator: '/' },
  { style: 1, mask: '', decPlace: 0, separator: '/' },
  { style: 2, mask: '###-####', decPlace: 0, separator: '/' },
  { style: 2, mask: '(###) ##-#####', decPlace: 0, separator: '/' },
  { style: 2, mask: '###-/####', decPlace: 0, separator: '/' },
  { style: 3, mask: '', decPlace: 2, separator: '/' },
  { style: 3, mask: '', decPlace: 0, separator: '/' },
  { style: 4, mask: '', decPlace: 0, separator: '-' },
  { style: 4, mask: '', decPlace: 0, separator: '/' },
];
const KEYS = ['0', '1', '2', '3', '5', '7', '9', 'a', 'Z', '-', '.', ',', ' ', 'Backspace', 'Delete', 'ArrowLeft',
  'ArrowRight', 'Home', 'End', 'Shift+ArrowLeft', 'Shift+ArrowRight', 'Shift+Home', 'Enter', 'Tab'];
const TEXTS = ['', '0', '12', '1234567', '-5', '1,234.5', '2024-05-17', '20240230', '10000101', '가나', '12가', 'a\r\nb',
  '(010) 12-34567', ' 7 '];
const POPUP_KEYS = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'Tab',
  'Shift+Tab', 'Enter', 'Escape'];
const SYLLABLES = ['가', '한', '글'];

// mulberry32: the same seed, the same run.
export function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export function randomRun(seed, steps) {
  const next = random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const run = { name: `random-${seed}`, setup: pick(STYLES), before: '', steps: [] };
  for (let i = 0; i < steps; ++i) {
    const roll = next();
    if (roll < 0.4) run.steps.push({ key: pick(KEYS) });
    else if (roll < 0.52) run.steps.push({ phone: pick(['1', '5', '9', '-', '{BS}', '{Del}', '{BS}', '{Del}']) });
    else if (roll < 0.57) run.steps.push({ compose: pick(SYLLABLES) });
    else if (roll < 0.63) run.steps.push({ paste: pick(TEXTS) });
    else if (roll < 0.69) run.steps.push({ key: pick(['Control+x', 'Control+c', 'Control+z', 'Control+y', 'Control+a']) });
    else if (roll < 0.73) run.steps.push({ click: true });
    else if (roll < 0.77) run.steps.push({ focus: pick(['out', 'in']) });
    else if (roll < 0.83) run.steps.push({ write: pick(TEXTS) });
    else if (roll < 0.86) run.steps.push({ caret: Math.floor(next() * 16) });
    else run.steps.push({ calendar: Array.from({ length: 1 + Math.floor(next() * 4) }, () => pick(POPUP_KEYS)) });
  }
  return run;
}

const snapshot = (page) => page.evaluate(() => ({ state: t.state(), screen: t.screen() }));

// What holds after every step, whatever the step was.
async function invariants(page, setup, failures) {
  const seen = await page.evaluate(() => ({ state: t.state(), screen: t.screen(), text: t.field[Symbol.for('tamlor.box')].text(),
    input: t.field.element instanceof HTMLInputElement }));
  // An <input> shows each line break of a single-line text (written by code) as a blank.
  const held = seen.input ? seen.state.replaceAll('\r\n', '␣') : seen.state;
  if (held !== seen.screen) failures.push(`the element shows ${seen.screen}, the engine holds ${seen.state}`);
  const text = seen.text;
  if (setup.style === 2 && text.length > 0) {
    const mask = setup.mask;
    if (text.length !== mask.length) failures.push(`the text ${JSON.stringify(text)} left the mask's layout ${mask}`);
    for (let i = 0; i < Math.min(text.length, mask.length); ++i) {
      const place = mask[i] === '#';
      if (place ? !/[0-9 ]/.test(text[i]) : text[i] !== mask[i]) {
        failures.push(`place ${i} of ${JSON.stringify(text)} breaks the mask ${mask}`);
        break;
      }
    }
  }
  if (setup.style === 3 && !/^-?(\d{1,3}(,\d{3})*)?(\.\d*)?$/.test(text)) failures.push(`the amount ${JSON.stringify(text)} is not regrouped`);
  if (setup.style === 4 && text.length > 0) {
    const s = setup.separator;
    const layout = new RegExp(`^[0-9 ]{4}${s}[0-9 ]{2}${s}[0-9 ]{2}$`);
    if (!layout.test(text)) failures.push(`the date ${JSON.stringify(text)} left its layout`);
  }
  return seen;
}

async function step(page, session, setup, action, failures) {
  if (action.key) {
    await page.keyboard.press(action.key);
  } else if (action.phone) {
    // A phone's delete does what the keyboard's does: play it on the phone, then on the keyboard
    // from the same state, and compare.
    const deleting = action.phone.startsWith('{');
    const before = deleting ? await snapshot(page) : null;
    await playPhoneKeys(session, action.phone);
    if (deleting) {
      const phone = await snapshot(page);
      await page.evaluate((state) => t.show(state), before.state);
      await page.keyboard.press(action.phone === '{BS}' ? 'Backspace' : 'Delete');
      const keyboard = await snapshot(page);
      if (phone.state !== keyboard.state)
        failures.push(`a phone's ${action.phone} on ${before.state} gave ${phone.state}, the keyboard's ${keyboard.state}`);
    }
  } else if (action.compose) {
    await session.send('Input.imeSetComposition', { text: action.compose, selectionStart: 1, selectionEnd: 1 });
    await session.send('Input.insertText', { text: action.compose });
  } else if (action.paste !== undefined) {
    // The clipboard's own paste while the page has the focus; once a Tab took the focus out of
    // the page, the paste event a page gets from the clipboard.
    if (await page.evaluate(() => document.hasFocus())) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), action.paste);
      await page.keyboard.press('Control+v');
    } else {
      await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement?.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, action.paste);
    }
  } else if (action.click) {
    await page.click('#field');
  } else if (action.focus) {
    await page.focus(action.focus === 'out' ? '#other' : '#field');
  } else if (action.write !== undefined) {
    await page.evaluate((text) => {
      try {
        t.field.Text = text;
      } catch (error) {
        if (typeof error.number !== 'number') throw error;
      }
    }, action.write);
  } else if (action.caret !== undefined) {
    await page.evaluate((caret) => {
      try {
        t.field.SelStart = caret;
      } catch (error) {
        if (typeof error.number !== 'number') throw error;
      }
    }, action.caret);
  } else if (action.calendar) {
    await page.focus('#field');
    await page.keyboard.press('F4');
    const readOnly = await page.evaluate(() => t.field.ReadOnly);
    const open = await page.evaluate(() => Boolean(document.querySelector('.tamlor-calendar')));
    if (setup.style === 4 && !readOnly && !open) failures.push('F4 opened no calendar');
    for (const key of action.calendar) {
      if (!(await page.evaluate(() => Boolean(document.querySelector('.tamlor-calendar'))))) break;
      await page.keyboard.press(key);
    }
    if (await page.evaluate(() => Boolean(document.querySelector('.tamlor-calendar')))) await page.keyboard.press('Escape');
  }
}

// Plays a run; the failures of its first failing step, or none.
export async function play(page, session, run, pageErrors) {
  await page.evaluate((setup) => t.setup(setup), run.setup);
  await page.focus('#field');
  if (run.before) await page.evaluate((before) => t.show(before), run.before);
  for (let i = 0; i < run.steps.length; ++i) {
    const failures = [];
    pageErrors.length = 0;
    try {
      await step(page, session, run.setup, run.steps[i], failures);
      await invariants(page, run.setup, failures);
    } catch (error) {
      failures.push(`the step failed: ${String(error?.message ?? error).split('\n')[0]}`);
    }
    for (const error of pageErrors) failures.push(`page error: ${error}`);
    if (failures.length) return { step: i, action: run.steps[i], failures };
  }
  return null;
}
