// The React and Vue samples (web/samples), built by their bundlers, in Chromium: the app's state
// follows every edit, a re-render writes nothing stale, the app's own write goes through the
// engine, and the strict mode's second mount leaves one working field per element.
export const SAMPLES = ['react-development', 'react-production', 'vue'];

export async function checkSample(browser, url, failures, expectEqual) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  try {
    await page.goto(url);
    // The field is attached once the amount shows its empty form (an empty amount is zero).
    await page.waitForFunction(() => document.getElementById('amount')?.value === '0.00', null, { timeout: 10000 });
    const read = () => page.evaluate(() => ({
      amount: document.getElementById('amount').value,
      date: document.getElementById('date').value,
      state: JSON.parse(document.getElementById('state').textContent),
    }));
    expectEqual(failures, 'first', await read(), { amount: '0.00', date: '2024-05-17', state: { amount: '', date: '2024-05-17', renders: 0 } });

    await page.click('#amount');
    await page.keyboard.type('1234567');
    expectEqual(failures, 'typed', (await read()).state.amount, '1,234,567.00');
    await page.keyboard.press('Backspace');
    await page.click('#rerender');
    expectEqual(failures, 'after a re-render', await read(),
      { amount: '123,456.00', date: '2024-05-17', state: { amount: '123,456.00', date: '2024-05-17', renders: 1 } });

    await page.click('#date');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('8');
    expectEqual(failures, 'date', (await read()).state.date, '2024-05-18');

    // The app writes the value: the engine formats it.
    await page.click('#clear');
    expectEqual(failures, 'cleared by the app', (await read()).amount, '0.00');
  } finally {
    for (const error of errors) failures.push(`page: ${error}`);
    await page.close();
  }
}
