// The calendar popup as assistive technology and the page see it: Chromium's accessibility tree
// (a named dialog, a grid of days named by their dates, the current day focused and selected),
// Tab inside the dialog, a field text the calendar cannot show, and the popup following its
// field when the page scrolls.
export const calendarTests = [];
const test = (name, body) => calendarTests.push([`Calendar/${name}`, body]);

const dateDash = { style: 4, mask: '', decPlace: 0, separator: '-' };
const popupOpen = (page) => page.evaluate(() => Boolean(document.querySelector('.tamlor-calendar')));
const heading = (page) => page.evaluate(() => document.querySelector('.tamlor-calendar-head span')?.textContent);

// The nodes of the tree that matter here: role, name and the states focused and selected.
async function accessibleNodes(session) {
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored).map((node) => {
    const states = {};
    for (const property of node.properties ?? []) states[property.name] = property.value?.value;
    return { role: node.role?.value, name: node.name?.value ?? '', focused: states.focused === true, selected: states.selected === true, readonly: states.readonly === true };
  });
}

test('TheDialogAndItsGridAreNamedAndTheCurrentDayIsFocusedAndSelected', async ({ page, session, failures, expectEqual, prepare }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  let nodes = await accessibleNodes(session);
  const find = (role, name) => nodes.find((node) => node.role === role && (name === undefined || node.name === name));
  expectEqual(failures, 'dialog', Boolean(find('dialog', '달력')), true);
  expectEqual(failures, 'grid', Boolean(find('grid', '2024년 5월')), true);
  const day = find('gridcell', '2024년 5월 17일 금요일');
  expectEqual(failures, 'current day', day && { focused: day.focused, selected: day.selected }, { focused: true, selected: true });
  expectEqual(failures, 'days named by their dates', nodes.filter((node) => /^2024년 5월 \d+일 .요일$/.test(node.name)).length, 31);
  await page.keyboard.press('ArrowRight');
  nodes = await accessibleNodes(session);
  const next = find('gridcell', '2024년 5월 18일 토요일');
  expectEqual(failures, 'after an arrow', next && { focused: next.focused, selected: next.selected }, { focused: true, selected: true });
  expectEqual(failures, 'one selected day', nodes.filter((node) => node.selected).length, 1);
  await page.keyboard.press('Escape');
  expectEqual(failures, 'focus back on the field', await page.evaluate(() => document.activeElement?.id), 'field');
});

test('TabGoesRoundInsideTheDialog', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  const focused = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
  const seen = [await focused()];
  for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    seen.push(await focused());
  }
  expectEqual(failures, 'focus', seen, ['2024년 5월 17일 금요일', '이전 달', '다음 달', '2024년 5월 17일 금요일', '다음 달']);
  // Enter on a month button turns the month, and the focus stays on the button.
  await page.keyboard.press('Enter');
  expectEqual(failures, 'month', await heading(page), '2024년 6월');
  expectEqual(failures, 'still on the button', await focused(), '다음 달');
  await page.keyboard.press('Escape');
  expectEqual(failures, 'closed', await popupOpen(page), false);
});

// The calendar shows 1753 to 9999: a year before opens on its first day, a text that reads as
// no day opens on today (2002-04-10 on the test page); never an error.
const OPENING_ROWS = [
  ['YearBeforeTheRange', '1000-01-01|', '1753년 1월'],
  ['BlankInTheYear', '␣027-02-10|', '2002년 4월'],
  ['NoRealDay', '2024-02-30|', '2002년 4월'],
];
for (const [name, before, month] of OPENING_ROWS) {
  test(`OpensOnADayItCanShow/${name}`, async ({ page, failures, expectEqual, prepare }) => {
    await prepare(dateDash, before);
    await page.keyboard.press('F4');
    expectEqual(failures, 'month', await heading(page), month);
    await page.keyboard.press('Escape');
  });
}

test('ThePopupFollowsItsFieldWhenThePageScrolls', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.evaluate(() => {
    document.body.style.height = '3000px';
    document.getElementById('place').style.marginTop = '300px';
  });
  await page.keyboard.press('F4');
  const gap = () => page.evaluate(() =>
    Math.round(document.querySelector('.tamlor-calendar').getBoundingClientRect().top - t.field.element.getBoundingClientRect().bottom));
  const before = await gap();
  await page.evaluate(() => window.scrollBy(0, 100));
  await page.waitForTimeout(50);
  expectEqual(failures, 'distance to the field', await gap(), before);
  await page.keyboard.press('Escape');
  await page.evaluate(() => {
    window.scrollTo(0, 0);
    document.body.style.height = '';
    document.getElementById('place').style.marginTop = '';
  });
});

test('AReadOnlyFieldIsExposedAsReadOnly', async ({ page, session, failures, expectEqual, prepare }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.evaluate(() => (t.field.ReadOnly = true));
  const element = await page.evaluate(() => [t.field.element.readOnly, t.field.element.getAttribute('aria-readonly')]);
  expectEqual(failures, 'element', element, [true, 'true']);
  const field = (await accessibleNodes(session)).find((node) => node.role === 'textbox');
  expectEqual(failures, 'accessibility tree', field?.readonly, true);
  await page.evaluate(() => (t.field.ReadOnly = false));
  expectEqual(failures, 'writable again', await page.evaluate(() => t.field.element.readOnly), false);
});
