// <tamlor-field> in a <form>: attributes as settings, the value form in FormData, constraint
// validation with the engine's rule of a whole value, and the form's reset.
export const elementTests = [];
const test = (name, body) => elementTests.push([`Element/${name}`, body]);

async function makeForm(page, html) {
  await page.evaluate(async (html) => {
    t.field?.detach();
    t.field = null;
    const place = document.getElementById('place');
    place.innerHTML = `<form id="form">${html}</form>`;
    await Promise.all([...place.querySelectorAll('tamlor-field')].map((element) => element.ready));
  }, html);
}

const formData = (page) => page.evaluate(() => [...new FormData(document.getElementById('form'))]);

test('AFormSubmitsTheValueForms', async ({ page, failures, expectEqual }) => {
  await makeForm(page,
    '<tamlor-field name="amount" edit-style="3" dec-place="2" value="1234567.5"></tamlor-field>' +
    '<tamlor-field name="day" edit-style="4" separator="/" value="20240517"></tamlor-field>' +
    '<tamlor-field name="phone" edit-style="2" mask="###-####-####" value="01012345678"></tamlor-field>' +
    '<tamlor-field name="blankPhone" edit-style="2" mask="###-####"></tamlor-field>' +
    '<tamlor-field name="blankDay" edit-style="4"></tamlor-field>' +
    '<tamlor-field name="blankAmount" edit-style="3" dec-place="2"></tamlor-field>' +
    '<tamlor-field name="memo" value="가나다"></tamlor-field>');
  expectEqual(failures, 'form data', await formData(page), [
    ['amount', '1234567.50'], ['day', '2024-05-17'], ['phone', '010-1234-5678'], ['blankPhone', ''], ['blankDay', ''],
    ['blankAmount', '0.00'], ['memo', '가나다']]);
});

test('TypingChangesTheSubmittedValue', async ({ page, failures, expectEqual }) => {
  await makeForm(page, '<tamlor-field name="amount" edit-style="3" dec-place="2"></tamlor-field>');
  await page.click('tamlor-field');
  await page.keyboard.type('1234');
  const seen = await page.evaluate(() => [document.querySelector('tamlor-field').Text, document.querySelector('tamlor-field').value]);
  expectEqual(failures, 'text and value', seen, ['1,234.00', '1234.00']);
  expectEqual(failures, 'form data', await formData(page), [['amount', '1234.00']]);
});

test('RequiredAndIncompleteFieldsAreInvalid', async ({ page, failures, expectEqual }) => {
  await makeForm(page,
    '<tamlor-field name="needed" required></tamlor-field>' +
    '<tamlor-field name="phone" edit-style="2" mask="###-####" value="12345"></tamlor-field>' +
    '<tamlor-field name="day" edit-style="4"></tamlor-field>' +
    '<tamlor-field name="fine" edit-style="4" value="20240229"></tamlor-field>');
  // A date typed halfway.
  await page.click('[name=day]');
  await page.keyboard.type('202402');
  const seen = await page.evaluate(() => [...document.querySelectorAll('tamlor-field')].map((element) => [
    element.getAttribute('name'), element.checkValidity(), element.validationMessage]));
  expectEqual(failures, 'validity', seen, [
    ['needed', false, '값을 입력하십시오.'], ['phone', false, '모든 자리에 숫자를 입력하십시오.'],
    ['day', false, '올바른 날짜를 입력하십시오.'], ['fine', true, '']]);
  expectEqual(failures, 'the form', await page.evaluate(() => document.getElementById('form').checkValidity()), false);
  await page.evaluate(() => (document.querySelector('[name=needed]').Text = 'x'));
  expectEqual(failures, 'filled', await page.evaluate(() => document.querySelector('[name=needed]').checkValidity()), true);
});

test('ResetGivesTheValueAttributeBack', async ({ page, failures, expectEqual }) => {
  await makeForm(page, '<tamlor-field name="amount" edit-style="3" dec-place="2" value="5"></tamlor-field>');
  await page.click('tamlor-field');
  await page.keyboard.type('77');
  await page.evaluate(() => document.getElementById('form').reset());
  expectEqual(failures, 'after reset', await page.evaluate(() => document.querySelector('tamlor-field').Text), '5.00');
});

test('AttributesAndPropertiesAreTheSettings', async ({ page, failures, expectEqual }) => {
  await makeForm(page, '<tamlor-field edit-style="2" mask="###-####" placeholder="전화" readonly></tamlor-field>');
  const seen = await page.evaluate(async () => {
    const element = document.querySelector('tamlor-field');
    const inner = element.shadowRoot.querySelector('input');
    const first = [element.EditStyle, element.Mask, element.ReadOnly, inner.readOnly, inner.placeholder];
    element.removeAttribute('readonly');
    element.setAttribute('mask', '##-##');
    element.DecPlace = 0;
    const events = [];
    element.addEventListener('Change', () => events.push('Change'));
    element.Text = '1234';
    const then = [element.ReadOnly, element.Mask, events];
    // The multi-line style takes a <textarea>.
    element.setAttribute('edit-style', '1');
    await element.ready;
    return [...first, ...then, Boolean(element.shadowRoot.querySelector('textarea'))];
  });
  expectEqual(failures, 'settings', seen, [2, '###-####', true, true, '전화', false, '##-##', ['Change'], true]);
});
