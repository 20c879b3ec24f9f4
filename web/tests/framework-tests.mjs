// What frameworks rely on: an `input` event after every edit of the user, `change` when the focus
// leaves a changed text, the element's value written by the page going through the field, and
// attach and detach in any order leaving one field per element.
import { playKeys } from './keys.mjs';

export const frameworkTests = [];
const test = (name, body) => frameworkTests.push([`Framework/${name}`, body]);

const money2 = { style: 3, mask: '', decPlace: 2, separator: '/' };

async function countInputEvents(page) {
  await page.evaluate(() => {
    t.dom = [];
    if (t.domListening) return;
    t.domListening = true;
    for (const type of ['input', 'change'])
      document.getElementById('place').addEventListener(type, (event) => t.dom.push(`${type}:${event.target.value}`));
  });
}
const domEvents = (page) => page.evaluate(() => t.dom);

test('EveryEditOfTheUserFiresInput', async ({ page, session, failures, expectEqual, prepare, setClipboard }) => {
  await prepare(money2, '|.00');
  await countInputEvents(page);
  await setClipboard('5');
  // A key that changes nothing (a letter in the money style) fires nothing.
  await playKeys(page, session, '12a{C-V}{C-Z}');
  expectEqual(failures, 'events', await domEvents(page), ['input:1.00', 'input:12.00', 'input:125.00', 'input:12.00']);
});

test('ChangeWhenTheFocusLeavesAChangedText', async ({ page, session, failures, expectEqual, prepare }) => {
  await prepare(money2, '|.00');
  await countInputEvents(page);
  // Leaving normalises the amount, an edit of its own; coming and going again changes nothing.
  await playKeys(page, session, '{Out}{In}7{Out}{In}{Out}');
  expectEqual(failures, 'events', await domEvents(page), ['input:0.00', 'change:0.00', 'input:7.00', 'change:7.00']);
});

test('APageWriteOfTheValueGoesThroughTheField', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(money2, '|.00');
  await countInputEvents(page);
  const seen = await page.evaluate(() => {
    t.field.element.value = '1234.5';
    return [t.field.Text, t.field.element.value];
  });
  expectEqual(failures, 'text and element', seen, ['1,234.50', '1,234.50']);
  expectEqual(failures, 'a write by code fires nothing', await domEvents(page), []);
});

// Attach twice, detach once, in both orders of a framework's strict mode: one live field.
test('AttachAndDetachInAnyOrderLeaveOneField', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(async () => {
    const place = document.getElementById('place');
    const element = document.createElement('input');
    place.replaceChildren(element);
    const first = await t.tamlor.attach(element, { EditStyle: 3, DecPlace: 2 });
    const second = await t.tamlor.attach(element, { EditStyle: 3, DecPlace: 2 });
    first.detach();
    const afterOne = [first === second, second.Text === first.Text];
    second.detach();
    let detached = null;
    try {
      second.Text = '1';
    } catch (error) {
      detached = error.number;
    }
    // The other order: attach, detach, attach (the engine not yet loaded is the same case).
    const third = await t.tamlor.attach(element, { EditStyle: 3, DecPlace: 2 });
    third.detach();
    const racing = [t.tamlor.attach(element, { EditStyle: 3, DecPlace: 2 }), t.tamlor.attach(element, { EditStyle: 3, DecPlace: 2 })];
    const [a, b] = await Promise.all(racing);
    a.detach();
    const live = a === b && typeof b.Text === 'string';
    b.detach();
    return [...afterOne, detached, third !== first, live];
  });
  expectEqual(failures, 'fields', seen, [true, true, 5, true, true]);
});
