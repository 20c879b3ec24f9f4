// The calendar popup's window: a dialog under the field, drawn from the engine's current day; its
// keys and clicks go to the engine's calendar.
import { M, fields, page } from './bridge.mjs';
import { keyCodeOf, shiftState } from './keys.mjs';

const popups = new Map(); // form handle -> { element, field, follow }
const WEEKDAYS = ['일', '월', '화', '수', '목', '금', '토'];
const PAGE_UP = 33, PAGE_DOWN = 34;
let headings = 0; // ids of the month headings, one per popup drawn

export const popupOf = (form) => popups.get(form);

const dayName = (year, month, day, weekday) => `${year}년 ${month}월 ${day}일 ${WEEKDAYS[weekday]}요일`;

// The month as a grid (the date picker of the ARIA authoring practices): every day a cell named
// by its whole date, the current day the one cell in the tab order, selected and focused.
function drawCalendar(element, year, month, day) {
  const first = new Date(Date.UTC(year, month - 1, 1)).getUTCDay();
  const days = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const cells = [];
  for (let i = 0; i < first; ++i) cells.push('<td></td>');
  for (let d = 1; d <= days; ++d) {
    const name = dayName(year, month, d, (first + d - 1) % 7);
    const chosen = d === day ? ' class="tamlor-day-current" aria-selected="true" tabindex="0"' : ' aria-selected="false" tabindex="-1"';
    cells.push(`<td role="gridcell" data-day="${d}" aria-label="${name}"${chosen}>${d}</td>`);
  }
  const rows = [];
  for (let i = 0; i < cells.length; i += 7) rows.push(`<tr>${cells.slice(i, i + 7).join('')}</tr>`);
  const stepped = element.contains(document.activeElement) ? document.activeElement.dataset?.step : undefined;
  const heading = element.dataset.heading || (element.dataset.heading = `tamlor-month-${++headings}`);
  element.innerHTML =
    `<div class="tamlor-calendar-head"><button type="button" data-step="-1" aria-label="이전 달">‹</button>` +
    `<span id="${heading}" aria-live="polite">${year}년 ${month}월</span><button type="button" data-step="1" aria-label="다음 달">›</button></div>` +
    `<table role="grid" aria-labelledby="${heading}"><thead><tr>${WEEKDAYS.map((w) => `<th scope="col" abbr="${w}요일">${w}</th>`).join('')}</tr></thead>` +
    `<tbody>${rows.join('')}</tbody></table>`;
  element.dataset.year = year;
  element.dataset.month = month;
  // The focus stays on a month button that was pressed, and is on the current day otherwise.
  const focus = stepped ? element.querySelector(`[data-step="${stepped}"]`) : element.querySelector('[aria-selected="true"]');
  focus?.focus({ preventScroll: true });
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

// Tab and Shift+Tab go round the month buttons and the current day, inside the dialog.
function cycleFocus(element, backward) {
  const stops = [...element.querySelectorAll('[data-step], [aria-selected="true"]')];
  const at = stops.indexOf(document.activeElement);
  const next = at < 0 ? 0 : (at + (backward ? stops.length - 1 : 1)) % stops.length;
  stops[next]?.focus({ preventScroll: true });
}

function popupKey(form, event) {
  event.preventDefault();
  event.stopPropagation();
  const element = popups.get(form)?.element;
  if (event.key === 'Tab') return cycleFocus(element, event.shiftKey);
  const step = event.target.closest?.('[data-step]');
  if (step && (event.key === 'Enter' || event.key === ' ')) return stepMonth(form, step);
  popupCall(form, () => M._tw_popup_key(form, keyCodeOf(event), shiftState(event)));
}

function stepMonth(form, button) {
  popupCall(form, () => M._tw_popup_key(form, button.dataset.step < 0 ? PAGE_UP : PAGE_DOWN, 0));
}

function popupClick(form, event) {
  const element = popups.get(form)?.element;
  const step = event.target.closest('[data-step]');
  const day = event.target.closest('[data-day]');
  if (step) {
    stepMonth(form, step);
  } else if (day) {
    popupCall(form, () => M._tw_popup_pick(form, +element.dataset.year, +element.dataset.month, +day.dataset.day));
  }
}

Object.assign(page, {
  showPopup(form, id) {
    const field = fields.get(id);
    if (!field) return;
    const element = document.createElement('div');
    element.className = 'tamlor-calendar';
    element.tabIndex = -1;
    element.setAttribute('role', 'dialog');
    element.setAttribute('aria-modal', 'true');
    element.setAttribute('aria-label', '달력');
    // The popup follows its field when the page or a box around the field scrolls.
    const follow = () => placePopup(element, field.element);
    popups.set(form, { element, field, follow });
    field.popup = form;
    addEventListener('scroll', follow, { capture: true, passive: true });
    addEventListener('resize', follow, { passive: true });
    element.addEventListener('keydown', (event) => popupKey(form, event));
    // The popup keeps the focus while it is clicked; a day's click picks it.
    element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', (event) => popupClick(form, event));
    document.body.appendChild(element);
    page.drawPopup(form);
    placePopup(element, field.element);
  },
  hidePopup(form) {
    const popup = popups.get(form);
    if (!popup) return;
    popups.delete(form);
    removeEventListener('scroll', popup.follow, { capture: true });
    removeEventListener('resize', popup.follow);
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
