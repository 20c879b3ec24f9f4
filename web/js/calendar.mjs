// The calendar popup's window: a dialog under the field, drawn from the engine's current day; its
// keys and clicks go to the engine's calendar.
import { M, fields, page } from './bridge.mjs';
import { keyCodeOf, shiftState } from './keys.mjs';

const popups = new Map(); // form handle -> { element, field }
const WEEKDAYS = ['일', '월', '화', '수', '목', '금', '토'];
const PAGE_UP = 33, PAGE_DOWN = 34;

export const popupOf = (form) => popups.get(form);

function drawCalendar(element, year, month, day) {
  const first = new Date(Date.UTC(year, month - 1, 1)).getUTCDay();
  const days = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const cells = [];
  for (let i = 0; i < first; ++i) cells.push('<td></td>');
  for (let d = 1; d <= days; ++d) {
    const chosen = d === day ? ' class="tamlor-day-current" aria-selected="true"' : '';
    cells.push(`<td><button type="button" tabindex="-1" data-day="${d}"${chosen}>${d}</button></td>`);
  }
  const rows = [];
  for (let i = 0; i < cells.length; i += 7) rows.push(`<tr>${cells.slice(i, i + 7).join('')}</tr>`);
  element.innerHTML =
    `<div class="tamlor-calendar-head"><button type="button" tabindex="-1" data-step="-1" aria-label="이전 달">‹</button>` +
    `<span>${year}년 ${month}월</span><button type="button" tabindex="-1" data-step="1" aria-label="다음 달">›</button></div>` +
    `<table><thead><tr>${WEEKDAYS.map((w) => `<th>${w}</th>`).join('')}</tr></thead><tbody>${rows.join('')}</tbody></table>`;
  element.dataset.year = year;
  element.dataset.month = month;
}

// Under the field, moved left or above it where the viewport has no room.
function placePopup(element, under) {
  element.style.position = 'fixed';
  const field = under.getBoundingClientRect();
  const own = element.getBoundingClientRect();
  const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
  let left = Math.min(field.left, width - own.width);
  let top = field.bottom;
  if (top + own.height > height && field.top - own.height >= 0) top = field.top - own.height;
  element.style.left = `${Math.max(0, left)}px`;
  element.style.top = `${Math.max(0, Math.min(top, height - own.height))}px`;
}

function popupCall(form, call) {
  const popup = popups.get(form);
  if (!popup) return;
  popup.field.operation(call, true);
  page.drawPopup(form);
}

function popupKey(form, event) {
  event.preventDefault();
  event.stopPropagation();
  popupCall(form, () => M._tw_popup_key(form, keyCodeOf(event), shiftState(event)));
}

function popupClick(form, event) {
  const button = event.target.closest('button');
  if (!button) return;
  const element = popups.get(form)?.element;
  if (button.dataset.step) {
    popupCall(form, () => M._tw_popup_key(form, button.dataset.step < 0 ? PAGE_UP : PAGE_DOWN, 0));
  } else if (button.dataset.day) {
    popupCall(form, () => M._tw_popup_pick(form, +element.dataset.year, +element.dataset.month, +button.dataset.day));
  }
}

Object.assign(page, {
  showPopup(form, id) {
    const field = fields.get(id);
    if (!field) return;
    const element = document.createElement('div');
    element.className = 'tamlor-calendar';
    element.tabIndex = 0;
    element.setAttribute('role', 'dialog');
    popups.set(form, { element, field });
    field.popup = form;
    element.addEventListener('keydown', (event) => popupKey(form, event));
    // The popup keeps the focus while it is clicked; a day's click picks it.
    element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', (event) => popupClick(form, event));
    document.body.appendChild(element);
    page.drawPopup(form);
    placePopup(element, field.element);
    element.focus();
  },
  hidePopup(form) {
    const popup = popups.get(form);
    if (!popup) return;
    popups.delete(form);
    const hadFocus = popup.element.contains(document.activeElement);
    popup.field.popup = 0;
    popup.element.remove();
    if (hadFocus && popup.field.element.isConnected) {
      popup.field.returning = true;
      popup.field.element.focus();
      popup.field.returning = false;
    } else {
      // The focus went from the popup to somewhere else: the field has lost it, once the popup's
      // own closing is over.
      setTimeout(() => popup.field.leftByPopup(), 0);
    }
  },
  drawPopup(form) {
    const popup = popups.get(form);
    const day = M._tw_popup_day(form);
    if (popup && day) drawCalendar(popup.element, Math.floor(day / 10000), Math.floor(day / 100) % 100, day % 100);
  },
  focusedForm() {
    for (const [form, popup] of popups) if (popup.element.contains(document.activeElement)) return form;
    return 0;
  },
});
