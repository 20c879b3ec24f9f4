// Keys and buttons of DOM events in the control's terms.
const SHIFT = 1, CTRL = 2, ALT = 4;

export function shiftState(event) {
  return (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0);
}

// Key codes of the named keys, for an event a page made itself (its keyCode is 0).
const KEY_CODES = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27, PageUp: 33, PageDown: 34, End: 35, Home: 36,
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Delete: 46, F4: 115 };
export const keyCodeOf = (event) => event.keyCode || KEY_CODES[event.key] || 0;

// Mouse buttons as the control's events number them: 1 left, 2 right, 4 middle.
export const BUTTON = [1, 4, 2];
