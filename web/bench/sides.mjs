// The three sides of the benchmark on one page: the same <input>, the same job (a phone mask, a
// money amount with two decimals), the same text before the key. A key's time runs from its
// keydown (the first listener, in the capture phase) to the value updated and laid out.
import { attach } from '/tamlor/index.mjs';
import { Maskito } from '@maskito/core';
import { maskitoNumberOptionsGenerator } from '@maskito/kit';

const DIGIT = /\d/;

// A mask of n places in groups ("###-####-####" for 11): "#" for Tamlor, "0" for imask, a digit
// pattern for maskito; literals as they are.
function phonePattern(places) {
  const groups = places === 11 ? [3, 4, 4] : Array.from({ length: Math.ceil(places / 4) }, (_, i) => Math.min(4, places - i * 4));
  return groups.map((n) => '#'.repeat(n)).join('-');
}

const sides = {
  tamlor: {
    async phone(element, pattern) {
      const field = await attach(element, { EditStyle: 2, Mask: pattern });
      return { set: (text) => (field.Text = text.replaceAll('-', '')), detach: () => field.detach() };
    },
    async money(element) {
      const field = await attach(element, { EditStyle: 3, DecPlace: 2 });
      return { set: (text) => (field.Text = text.replaceAll(',', '')), detach: () => field.detach() };
    },
  },
  imask: {
    async phone(element, pattern) {
      const mask = IMask(element, { mask: pattern.replaceAll('#', '0') });
      return { set: (text) => (mask.value = text), detach: () => mask.destroy() };
    },
    async money(element) {
      const mask = IMask(element, { mask: Number, scale: 2, thousandsSeparator: ',', radix: '.', padFractionalZeros: true,
        normalizeZeros: true, max: Number.MAX_SAFE_INTEGER, min: -Number.MAX_SAFE_INTEGER });
      return { set: (text) => (mask.value = text), detach: () => mask.destroy() };
    },
  },
  maskito: {
    async phone(element, pattern) {
      const mask = new Maskito(element, { mask: [...pattern].map((c) => (c === '#' ? DIGIT : c)) });
      return { set: (text) => (element.value = text), detach: () => mask.destroy() };
    },
    async money(element) {
      const mask = new Maskito(element, maskitoNumberOptionsGenerator({ maximumFractionDigits: 2, minimumFractionDigits: 2,
        thousandSeparator: ',', decimalSeparator: '.' }));
      return { set: (text) => (element.value = text), detach: () => mask.destroy() };
    },
  },
};

let current = null;
let started = 0;
let finished = 0;
let done = null;
let pending = null;

// The first listener of every key starts the clock; each later stage of the key that can change
// the value (after every side's own listeners, which sit on the element) reads the value and lays
// the element out, and the last of them stops the clock. The task posted at the start runs once
// the key is handled and hands the time on.
window.addEventListener('keydown', () => {
  started = finished = performance.now();
  const channel = new MessageChannel();
  channel.port1.onmessage = () => done?.(finished - started);
  channel.port2.postMessage(0);
}, true);
for (const stage of ['keydown', 'keypress', 'beforeinput', 'input']) {
  window.addEventListener(stage, () => {
    const element = document.getElementById('field');
    void element.value;
    void element.scrollWidth;
    finished = performance.now();
  });
}

window.bench = {
  phonePattern,
  // Attaches a side to a new element for a job.
  async use(side, job, places) {
    current?.detach();
    const old = document.getElementById('field');
    const element = document.createElement('input');
    element.id = 'field';
    old.replaceWith(element);
    current = await sides[side][job](element, job === 'phone' ? phonePattern(places) : undefined);
    element.focus();
    return true;
  },
  // The text before a key and the caret before it.
  prepare(text, caret) {
    current.set(text);
    const element = document.getElementById('field');
    element.focus();
    element.setSelectionRange(caret, caret);
    return element.value;
  },
  // Arms the clock for the next key; keyTime then resolves with its time, or null when no key
  // came within two seconds.
  arm() {
    pending = new Promise((resolve) => {
      const late = setTimeout(() => resolve(null), 2000);
      done = (ms) => {
        clearTimeout(late);
        done = null;
        resolve(ms);
      };
    });
    return true;
  },
  keyTime: () => pending,
  value: () => document.getElementById('field').value,
};
window.ready = true;
