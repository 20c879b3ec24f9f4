// The browser's own paths: the JavaScript interface, the input method, the clipboard commands,
// the calendar popup, one element update per operation.
export const browserTests = [];
const test = (name, body) => browserTests.push([name, body]);

const money2 = { style: 3, mask: '', decPlace: 2, separator: '/' };
const single = { style: 0, mask: '', decPlace: 0, separator: '/' };
const dateDash = { style: 4, mask: '', decPlace: 0, separator: '-' };

// --- The JavaScript interface ----------------------------------------------------------------------------

test('AttachTakesTheSettingsInTheControlsOrder', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(async () => {
    await t.make({ EditStyle: 3, DecPlace: 2, Text: '1234.5' });
    return { text: t.field.Text, shown: t.field.element.value, style: t.field.EditStyle, places: t.field.DecPlace };
  });
  expectEqual(failures, 'settings', seen, { text: '1,234.50', shown: '1,234.50', style: 3, places: 2 });
});

test('TheElementsValueIsTheFirstText', async ({ page, failures, expectEqual }) => {
  const text = await page.evaluate(async () => {
    const element = document.createElement('input');
    element.value = '가나';
    document.getElementById('place').replaceChildren(element);
    const field = await t.tamlor.attach(element);
    const result = [field.Text, field.GetLength(), field.GetLength(true)];
    field.detach();
    return result;
  });
  expectEqual(failures, 'text and lengths', text, ['가나', 4, 2]);
});

// Errors come as Error objects with the control's number, and the field stays usable.
const ERROR_ROWS = [
  ['NegativeSelStart', 'SelStart', -1, 380],
  ['NegativeMaxBytes', 'MaxBytes', -3, 380],
  ['NumericTooLargeForDecPlace', 'DecPlace', 70000, 6],
  ['MultiLineNeedsATextarea', 'EditStyle', 1, 380],
];
for (const [name, property, value, number] of ERROR_ROWS) {
  test(`ErrorCarriesItsNumber/${name}`, async ({ page, failures, expectEqual }) => {
    const seen = await page.evaluate(async ([property, value]) => {
      await t.make({ EditStyle: 0, Text: 'abc' });
      try {
        t.field[property] = value;
        return 'no error';
      } catch (error) {
        return { isError: error instanceof Error, number: error.number, text: t.field.Text };
      }
    }, [property, value]);
    expectEqual(failures, 'error', seen, { isError: true, number, text: 'abc' });
  });
}

// A text written to a numeric property is read as a number, as the native build reads it.
const NUMBER_TEXT_ROWS = [
  ['Digits', '2', 2],
  ['BlanksAndSign', ' +3 ', 3],
  ['Exponent', '1e0', 1],
  ['PointWithoutDecimals', '4.', 4],
  ['HalfRoundsToEven', '2.5', 2],
  ['OtherHalfRoundsToEven', '3.5', 4],
  ['TrueIsMinusOne', 'True', -1],
  ['PastTheRangeOfADouble', '1e400', { number: 6 }],
  ['NoNumber', '2 decimals', { number: 13 }],
];
for (const [name, text, expected] of NUMBER_TEXT_ROWS) {
  test(`NumberFromText/${name}`, async ({ page, failures, expectEqual }) => {
    const seen = await page.evaluate(async (text) => {
      await t.make({ EditStyle: 3 });
      try {
        t.field.DecPlace = text;
        return t.field.DecPlace;
      } catch (error) {
        return { number: error.number };
      }
    }, text);
    expectEqual(failures, 'DecPlace', seen, expected);
  });
}

test('AttachRefusesAnElementThatIsNoTextBox', async ({ page, failures, expectEqual }) => {
  const number = await page.evaluate(async () => {
    try {
      await t.tamlor.attach(document.getElementById('other'));
    } catch (error) {
      return error.number;
    }
  });
  expectEqual(failures, 'error number', number, 5);
});

test('AMessageGoesToTheCallbackAndTheCallReturns', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(async () => {
    await t.make({ EditStyle: 0 });
    t.field.SetDate('2024-05-17');
    const text = t.field.GetMoney();
    return { messages: t.messages.length, text: t.field.Text, money: typeof text };
  });
  expectEqual(failures, 'messages', seen, { messages: 2, text: '', money: 'string' });
});

const SET_DATE_ROWS = [
  ['IsoText', '"2024-05-17"', '2024-05-17'],
  ['JavaScriptDate', 'new Date(2002, 3, 10, 23, 59)', '2002-04-10'],
];
for (const [name, expression, shown] of SET_DATE_ROWS) {
  test(`SetDate/${name}`, async ({ page, failures, expectEqual }) => {
    const text = await page.evaluate(async (expression) => {
      await t.make({ EditStyle: 4, Separator: '-' });
      t.field.SetDate(eval(expression));
      return t.field.Text;
    }, expression);
    expectEqual(failures, 'text', text, shown);
  });
}

test('SetDateRefusesAnotherText', async ({ page, failures, expectEqual }) => {
  const number = await page.evaluate(async () => {
    await t.make({ EditStyle: 4 });
    try {
      t.field.SetDate('17.05.2024');
    } catch (error) {
      return error.number;
    }
  });
  expectEqual(failures, 'error number', number, 13);
});

test('ByteLengthIsExported', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(() => {
    const { ByteLength } = t.tamlor;
    let overflow = null;
    try {
      ByteLength('a'.repeat(32767));
    } catch (error) {
      overflow = error.number;
    }
    return [ByteLength(''), ByteLength('abc'), ByteLength('가나'), ByteLength('a\0'), ByteLength('ก'), overflow];
  });
  expectEqual(failures, 'lengths', seen, [0, 3, 4, 3, 1, 6]);
});

// A KeyPress listener changes the typed character as a host changes KeyAscii.
test('KeyPressListenerChangesTheCharacter', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(single, '|');
  await page.evaluate(() => t.field.addEventListener('KeyPress', (event) => {
    if (event.detail.keyAscii === 120) event.detail.keyAscii = 0; // x
    else if (event.detail.keyAscii >= 97 && event.detail.keyAscii <= 122) event.detail.keyAscii -= 32;
  }));
  await page.keyboard.type('axb');
  expectEqual(failures, 'state', (await state()).state, 'AB|');
});

test('KeyDownCarriesTheKeyCodeAndShift', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(single, '|');
  await page.keyboard.press('Shift+Home');
  await page.keyboard.press('Period');
  const events = (await state()).events;
  expectEqual(failures, 'events', events,
    ['KeyDown(16,1)', 'KeyDown(36,1)', 'KeyUp(36,1)', 'KeyUp(16,0)', 'KeyDown(190,0)', 'KeyPress(46)', 'Change',
      'KeyUp(190,0)']);
});

test('AListenerThatThrowsIsReportedAndTheKeyGoesOn', async ({ page, failures, expectEqual, prepare, state, pageErrors }) => {
  await prepare(single, '|');
  await page.evaluate(() => t.field.addEventListener('KeyPress', () => { throw new Error('host failed'); }));
  await page.keyboard.type('a');
  expectEqual(failures, 'state', (await state()).state, 'a|');
  if (!pageErrors.some((text) => text.includes('host failed'))) failures.push('the throw was not reported');
  pageErrors.length = 0;
});

test('DetachInsideAListenerEndsTheFieldAfterTheOperation', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(money2, '1,2|34.00');
  await page.evaluate(() => t.field.addEventListener('Change', () => t.field.detach()));
  await page.keyboard.type('7');
  const seen = await page.evaluate(() => {
    let number = null;
    try {
      t.field.Text = '1';
    } catch (error) {
      number = error.number;
    }
    return { number, shown: t.field.element.value };
  });
  expectEqual(failures, 'after detach', seen, { number: 5, shown: '12,734.00' });
  await page.keyboard.type('8');
  expectEqual(failures, 'the element is the page\'s again', await page.evaluate(() => t.field.element.value),
    '12,7834.00');
  await page.evaluate(() => (t.field = null));
});

test('DisabledFieldDisablesTheElement', async ({ page, failures, expectEqual }) => {
  const seen = await page.evaluate(async () => {
    await t.make({ EditStyle: 0, Enabled: false });
    const off = [t.field.Enabled, t.field.element.disabled];
    t.field.Enabled = true;
    return [...off, t.field.element.disabled];
  });
  expectEqual(failures, 'enabled', seen, [false, true, false]);
});

test('AReadOnlyFieldIsCopiedNotEdited', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(money2, '1,[23]4.00');
  await page.evaluate(() => (t.field.ReadOnly = true));
  await page.keyboard.press('Control+c');
  await page.keyboard.type('9');
  await page.keyboard.press('Control+x');
  await page.keyboard.press('Backspace');
  expectEqual(failures, 'state', (await state()).state, '1,[23]4.00');
  expectEqual(failures, 'clipboard', await page.evaluate(() => navigator.clipboard.readText()), '23');
});

// --- One element update per operation -------------------------------------------------------------------

test('AMoneyKeyWritesTheElementOnce', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(money2, '1,2|34.00');
  await page.keyboard.type('7');
  const seen = await state();
  expectEqual(failures, 'state', seen.state, '12,7|34.00');
  expectEqual(failures, 'Change events', seen.events.filter((e) => e === 'Change').length, 2);
  expectEqual(failures, 'value writes', seen.writes, 1);
});

test('ACaretMoveWritesNoValue', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(money2, '1,2|34.00');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('9');
  const seen = await state();
  expectEqual(failures, 'state', seen.state, '19|,234.00');
  expectEqual(failures, 'value writes', seen.writes, 1);
});

// --- Input method and clipboard --------------------------------------------------------------------------

test('CompositionIsNotTheTextUntilItsCommit', async ({ page, session, failures, expectEqual, prepare, state }) => {
  await prepare(single, '|');
  await session.send('Input.imeSetComposition', { text: 'ㅎ', selectionStart: 1, selectionEnd: 1 });
  const composing = await state();
  expectEqual(failures, 'while composing', [composing.state, composing.events], ['|', []]);
  await session.send('Input.imeSetComposition', { text: '한', selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.insertText', { text: '한' });
  const seen = await state();
  expectEqual(failures, 'state', [seen.state, seen.screen], ['한|', '한|']);
  expectEqual(failures, 'events', seen.events, ['KeyDown(229,0)', 'KeyPress(-10916)', 'Change', 'KeyUp(229,0)']);
});

test('ACommitInALockedStyleIsFilteredLikeKeys', async ({ page, session, failures, expectEqual, prepare, state }) => {
  await prepare({ style: 2, mask: '###', decPlace: 0, separator: '/' }, '|␣␣␣');
  await session.send('Input.imeSetComposition', { text: '한', selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.insertText', { text: '한' });
  await session.send('Input.insertText', { text: '1' });
  const seen = await state();
  expectEqual(failures, 'state', [seen.state, seen.screen], ['1|␣␣', '1|␣␣']);
});

test('CopyPutsTheSelectionOnTheClipboard', async ({ page, failures, expectEqual, prepare, setClipboard }) => {
  await prepare({ style: 1, mask: '', decPlace: 0, separator: '/' }, 'a[b\r\nc]d');
  await setClipboard('old');
  await page.keyboard.press('Control+c');
  expectEqual(failures, 'clipboard', await page.evaluate(() => navigator.clipboard.readText()), 'b\r\nc');
});

test('CutInAMoneyFieldCopiesAndRegroups', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(money2, '1,[23]4.00');
  await page.keyboard.press('Control+x');
  const clipboard = await page.evaluate(() => navigator.clipboard.readText());
  expectEqual(failures, 'clipboard', clipboard, '23');
  expectEqual(failures, 'state', (await state()).state, '1|4.00');
});

test('ADropIsAPaste', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare({ style: 2, mask: '###-####-####', decPlace: 0, separator: '/' }, '|␣␣␣-␣␣␣␣-␣␣␣␣');
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '12a34-5');
    t.field.element.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  expectEqual(failures, 'state', (await state()).state, '123-45|␣␣-␣␣␣␣');
});

test('FocusTintsAndSelects', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(money2, '1,234|.00');
  await page.focus('#other');
  const away = await page.evaluate(() => getComputedStyle(t.field.element).backgroundColor);
  await page.focus('#field');
  const back = await page.evaluate(() => [getComputedStyle(t.field.element).backgroundColor, t.state()]);
  expectEqual(failures, 'colours and selection', [away, ...back],
    ['rgb(255, 255, 255)', 'rgb(255, 255, 221)', '[1,234.00]']);
});

test('AClickSelectsTheWholeText', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(single, 'ab|c');
  await page.click('#field');
  const seen = await state();
  expectEqual(failures, 'state', seen.state, '[abc]');
  expectEqual(failures, 'mouse events', seen.events.filter((e) => !e.startsWith('MouseMove')).map((e) => e.replace(/\(.*/, '')),
    ['MouseDown', 'MouseUp', 'Click']);
});

// --- The calendar popup ----------------------------------------------------------------------------------

const popupOpen = (page) => page.evaluate(() => Boolean(document.querySelector('.tamlor-calendar')));

test('F4OpensThePopupAndEnterHandsTheDayBack', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  if (!(await popupOpen(page))) failures.push('no popup');
  const heading = await page.evaluate(() => document.querySelector('.tamlor-calendar-head span').textContent);
  expectEqual(failures, 'month shown', heading, '2024년 5월');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Enter');
  expectEqual(failures, 'closed', await popupOpen(page), false);
  const seen = await state();
  expectEqual(failures, 'text', seen.screen.replace('|', ''), '2024-06-25');
  expectEqual(failures, 'focus back', await page.evaluate(() => document.activeElement?.id), 'field');
  expectEqual(failures, 'F4 reaches no KeyDown', seen.events.some((e) => e.startsWith('KeyDown(115')), false);
});

test('AltDownOpensAndEscClosesWithoutAHandBack', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(dateDash, '|␣␣␣␣-␣␣-␣␣');
  await page.keyboard.press('Alt+ArrowDown');
  const heading = await page.evaluate(() => document.querySelector('.tamlor-calendar-head span')?.textContent);
  expectEqual(failures, 'today', heading, '2002년 4월');
  await page.keyboard.press('Escape');
  expectEqual(failures, 'closed', await popupOpen(page), false);
  expectEqual(failures, 'text', (await state()).state, '|␣␣␣␣-␣␣-␣␣');
});

// The page's clock is the runtime's: a blank field's popup opens on the page's today, on days that
// end a month or a year, a leap day, in months that start on the first column (December 2030
// from Sunday, February and March 2027 from Monday) or need six rows (January 2027). The rows
// set their own today and give the suite's back.
const TODAY_ROWS = [
  ['2027-01-03', '2027년 1월'],
  ['2027-02-10', '2027년 2월'],
  ['2027-03-03', '2027년 3월'],
  ['2028-02-29', '2028년 2월'],
  ['2030-12-31', '2030년 12월'],
  ['2031-01-01', '2031년 1월'],
];
for (const [today, month] of TODAY_ROWS) {
  test(`ABlankFieldOpensOnThePagesToday/${today}`, async ({ page, failures, expectEqual, prepare, state }) => {
    const [year, monthNumber, day] = today.split('-').map(Number);
    await page.clock.setFixedTime(new Date(year, monthNumber - 1, day, 12, 0, 0));
    try {
      await prepare(dateDash, '|␣␣␣␣-␣␣-␣␣');
      await page.keyboard.press('Alt+ArrowDown');
      const shown = await page.evaluate(() => ({
        heading: document.querySelector('.tamlor-calendar-head span')?.textContent,
        current: document.querySelector('.tamlor-calendar .tamlor-day-current')?.dataset.day,
        days: document.querySelectorAll('.tamlor-calendar [data-day]').length,
      }));
      expectEqual(failures, 'month, day and days shown', shown,
        { heading: month, current: String(day), days: new Date(Date.UTC(year, monthNumber, 0)).getUTCDate() });
      await page.keyboard.press('Enter');
      expectEqual(failures, 'handed back', (await state()).screen.replace('|', ''), today);
    } finally {
      await page.clock.setFixedTime(new Date(2002, 3, 10, 12, 0, 0));
    }
  });
}

test('AClickOnADayHandsItBack', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  await page.click('.tamlor-calendar [data-day="3"]');
  expectEqual(failures, 'closed', await popupOpen(page), false);
  expectEqual(failures, 'text', (await state()).screen.replace('|', ''), '2024-05-03');
});

test('ThePopupClosesWhenTheFocusLeavesIt', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  await page.focus('#other');
  await page.waitForFunction(() => !document.querySelector('.tamlor-calendar'), null, { timeout: 2000 });
  expectEqual(failures, 'text', (await state()).state.replace(/[|[\]]/g, ''), '2024-05-17');
  // The field lost the focus with its popup: white again.
  await page.waitForFunction(() => getComputedStyle(t.field.element).backgroundColor === 'rgb(255, 255, 255)', null,
    { timeout: 2000 });
});

test('ThePopupStaysInsideTheViewport', async ({ page, failures, expectEqual, prepare }) => {
  await page.setViewportSize({ width: 400, height: 300 });
  await prepare(dateDash, '2024-05-17|');
  await page.evaluate(() => Object.assign(t.field.element.style, { position: 'fixed', left: '330px', top: '270px', width: '60px' }));
  await page.keyboard.press('F4');
  const box = await page.evaluate(() => {
    const r = document.querySelector('.tamlor-calendar').getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= 400 && r.bottom <= 300;
  });
  await page.keyboard.press('Escape');
  await page.setViewportSize({ width: 1280, height: 720 });
  expectEqual(failures, 'inside the viewport', box, true);
});

// A page's own button opens the popup with a key event it makes (the sample form's 달력).
test('AKeyEventThePageMakesOpensThePopup', async ({ page, failures, expectEqual, prepare }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.evaluate(() => t.field.element.dispatchEvent(new KeyboardEvent('keydown', { key: 'F4', bubbles: true })));
  expectEqual(failures, 'open', await popupOpen(page), true);
  await page.keyboard.press('Escape');
});

test('AReadOnlyDateFieldOpensNoPopupAndClosesAnOpenOne', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(dateDash, '2024-05-17|');
  await page.keyboard.press('F4');
  await page.evaluate(() => (t.field.ReadOnly = true));
  expectEqual(failures, 'closed', await popupOpen(page), false);
  await page.keyboard.press('F4');
  expectEqual(failures, 'stays closed', await popupOpen(page), false);
  expectEqual(failures, 'text', (await state()).state.replace(/[|[\]]/g, ''), '2024-05-17');
});

test('F4InAnotherStyleIsAKey', async ({ page, failures, expectEqual, prepare, state }) => {
  await prepare(single, 'a|');
  await page.keyboard.press('F4');
  expectEqual(failures, 'no popup', await popupOpen(page), false);
  expectEqual(failures, 'events', (await state()).events, ['KeyDown(115,0)', 'KeyUp(115,0)']);
});
