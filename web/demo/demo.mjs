// The sample form in the browser: the same fields as the desktop form, each a Tamlor field.
import { attach } from '../tamlor/index.mjs';

const NAME_COLUMN_BYTES = 40;
const $ = (id) => document.getElementById(id);

const name = await attach($('name'), { EditStyle: 0 });
const remark = await attach($('remark'), { EditStyle: 1 });
const registration = await attach($('registration'), { EditStyle: 2, Mask: '###-##-#####' });
const phone = await attach($('phone'), { EditStyle: 2, Mask: '###-####-####' });
const amount = await attach($('amount'), { EditStyle: 3, DecPlace: 2 });
const date = await attach($('date'), { EditStyle: 4, Separator: '-' });

// The count beside the name: its bytes in code page 949, against the database column.
function showBytes() {
  const bytes = name.GetLength();
  const output = $('nameBytes');
  output.value = `${bytes} / ${NAME_COLUMN_BYTES} 바이트`;
  output.classList.toggle('over', bytes > NAME_COLUMN_BYTES);
}
name.addEventListener('Change', showBytes);

// 달력 opens the date field's calendar as F4 does.
$('calendar').addEventListener('click', () => {
  $('date').focus();
  $('date').dispatchEvent(new KeyboardEvent('keydown', { key: 'F4', keyCode: 115, bubbles: true }));
});

// A filled form for a first look (and for the README's picture): ?sample
if (new URLSearchParams(location.search).has('sample')) {
  name.Text = '홍길동 상사';
  remark.Text = '월말 정산\r\n부가세 포함';
  registration.Text = '1234567890';
  phone.Text = '01012345678';
  amount.Text = '1234567.5';
  date.SetDate('2024-05-17');
}
showBytes();
window.demoReady = true;
