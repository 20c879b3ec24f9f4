// A phone: touch, a virtual keyboard that names no key (229) and edits through the page's input
// events. Each row plays the same script on the keyboard and on the phone's keyboard: both must
// leave the same text, caret and key presses.
import { playKeys, playPhoneKeys } from './keys.mjs';

const PHONE_ROWS = [
  ['SingleLine', { style: 0 }, 'ab|c', 'x{BS}{BS}{Del}z', 'az|'],
  ['MultiLine', { style: 1 }, 'ab|\r\ncd', 'x{BS}{BS}{Del}', 'a|cd'],
  ['Numeric', { style: 2, mask: '###-####' }, '123-45|67', '{BS}{BS}{BS}9{Del}', '123-9␣|67'],
  ['Money', { style: 3, decPlace: 2 }, '1,234.56|', '{BS}{BS}7', '1,234.7|0'],
  ['MoneyDeleteRemovesADigit', { style: 3, decPlace: 2 }, '1,2|34.00', '{Del}', '12|4.00'],
  ['Date', { style: 4 }, '2016/04/10|', '{BS}{BS}{BS}{BS}05', '2016/00/05|'],
];

const setupOf = (row) => ({ mask: '', decPlace: 0, separator: '/', ...row });
const keyPresses = (events) => events.filter((e) => e.startsWith('KeyPress('));

export const phoneTests = [];
for (const [name, setup, before, script, after] of PHONE_ROWS) {
  phoneTests.push([`Phone/${name}`, async ({ page, session, failures, expectEqual, prepare, state }) => {
    await prepare(setupOf(setup), before);
    await playKeys(page, session, script);
    const keyboard = await state();
    await prepare(setupOf(setup), before);
    await playPhoneKeys(session, script);
    const phone = await state();
    expectEqual(failures, 'keyboard', keyboard.state, after);
    expectEqual(failures, 'phone', phone.state, after);
    expectEqual(failures, 'phone screen', phone.screen, after);
    expectEqual(failures, 'phone key presses', keyPresses(phone.events), keyPresses(keyboard.events));
  }]);
}

// The keyboard a phone shows: digits for the numeric and date styles, an amount's for money.
phoneTests.push(['Phone/KeyboardFitsTheStyle', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(async () => {
    const modes = [];
    for (const [style, textarea] of [[0, false], [1, true], [2, false], [3, false], [4, false]]) {
      await t.make({ EditStyle: style }, textarea);
      modes.push([t.field.element.inputMode, t.field.element.enterKeyHint]);
    }
    return modes;
  });
  expectEqual(failures, 'inputmode and enterkeyhint', seen,
    [['text', 'done'], ['text', 'enter'], ['numeric', 'done'], ['decimal', 'done'], ['numeric', 'done']]);
}]);
