// <tamlor-field>: the field as a form-associated custom element. Its attributes are the settings
// (edit-style, dec-place, mask, separator, max-bytes, readonly), its properties and events those
// of the JavaScript field; in a <form> it submits the value form, takes part in constraint
// validation and in the form's reset and restore.
import { attach } from './field.mjs';

const MULTI_LINE = 1;
const NUMERIC = 2, DATE = 4;
const ATTRIBUTES = {
  'edit-style': ['EditStyle', Number],
  'dec-place': ['DecPlace', Number],
  mask: ['Mask', String],
  separator: ['Separator', String],
  'max-bytes': ['MaxBytes', Number],
  readonly: ['ReadOnly', (value) => value !== null],
};
const PROPERTIES = ['Text', 'SelStart', 'SelLength', 'SelText', 'EditStyle', 'DecPlace', 'Mask', 'Separator', 'Align',
  'MaxBytes', 'Enabled', 'ReadOnly', 'Money', 'MaxLength', 'hWnd'];
const FIELD_EVENTS = ['Change', 'Click', 'DblClick', 'KeyDown', 'KeyPress', 'KeyUp', 'MouseDown', 'MouseMove', 'MouseUp'];
const MESSAGES = {
  valueMissing: '값을 입력하십시오.',
  numeric: '모든 자리에 숫자를 입력하십시오.',
  date: '올바른 날짜를 입력하십시오.',
};
const STYLE = ':host { display: inline-block; } input, textarea { box-sizing: border-box; width: 100%; font: inherit; }';

// Under a server's JavaScript there is no DOM: the class is defined, and nothing registers it.
const Element = globalThis.HTMLElement ?? class {};

export class TamlorField extends Element {
  static formAssociated = true;
  static observedAttributes = [...Object.keys(ATTRIBUTES), 'placeholder', 'required'];

  #internals = this.attachInternals();
  #settings = {};
  #field = null;
  #attaching = null;
  #inner = null;

  constructor() {
    super();
    const root = this.attachShadow({ mode: 'open', delegatesFocus: true });
    const style = document.createElement('style');
    style.textContent = STYLE;
    root.append(style);
  }

  // The field once the engine has it: `await element.ready`.
  get ready() {
    return this.#attaching ?? Promise.resolve(this.#field);
  }

  get form() {
    return this.#internals.form;
  }
  get validity() {
    return this.#internals.validity;
  }
  get validationMessage() {
    return this.#internals.validationMessage;
  }
  checkValidity() {
    return this.#internals.checkValidity();
  }
  reportValidity() {
    return this.#internals.reportValidity();
  }
  // The value form, as the form submits it.
  get value() {
    return this.#field ? this.#field.valueForm() : '';
  }

  connectedCallback() {
    if (!this.#inner) this.#build();
  }

  attributeChangedCallback(name, old, value) {
    if (name === 'placeholder') {
      if (this.#inner) this.#inner.placeholder = value ?? '';
      return;
    }
    if (name === 'required') return this.#update();
    const [property, convert] = ATTRIBUTES[name];
    const setting = convert(value);
    if (name === 'edit-style' && this.#field && (setting === MULTI_LINE) !== (this.#inner instanceof HTMLTextAreaElement)) {
      this.#settings.EditStyle = setting;
      return this.#build();
    }
    this.#write(property, setting);
  }

  #write(property, value) {
    this.#settings[property] = value;
    if (this.#field) {
      this.#field[property] = value;
      this.#update();
    }
  }

  // The inner element: a <textarea> for the multi-line style, an <input> otherwise.
  #build() {
    const old = this.#field;
    const text = old ? undefined : this.getAttribute('value') ?? undefined;
    old?.detach();
    this.#field = null;
    this.#inner?.remove();
    const inner = document.createElement(this.#settings.EditStyle === MULTI_LINE ? 'textarea' : 'input');
    inner.placeholder = this.getAttribute('placeholder') ?? '';
    inner.setAttribute('part', 'field');
    this.#inner = inner;
    this.shadowRoot.append(inner);
    for (const type of ['input', 'change']) inner.addEventListener(type, () => this.#update());
    // A change of the inner element does not leave the shadow tree; the element's own does.
    inner.addEventListener('change', () => this.dispatchEvent(new Event('change', { bubbles: true })));
    const settings = { ...this.#settings };
    if (text !== undefined) settings.Text = text;
    this.#attaching = attach(inner, settings).then((field) => {
      if (this.#inner !== inner) return field;
      this.#field = field;
      this.#attaching = null;
      for (const name of FIELD_EVENTS)
        field.addEventListener(name, (event) => this.dispatchEvent(new CustomEvent(name, { detail: event.detail })));
      this.#update();
      return field;
    });
    this.#attaching.catch(() => {});
  }

  // The form's value and validity, after every change of the text or of the settings.
  #update() {
    const field = this.#field;
    if (!field) return;
    this.#internals.setFormValue(field.valueForm(), field.Text);
    const style = field.EditStyle;
    if (this.hasAttribute('required') && field.isBlank()) {
      this.#internals.setValidity({ valueMissing: true }, MESSAGES.valueMissing, this.#inner);
    } else if (!field.isBlank() && !field.hasAcceptableInput() && (style === NUMERIC || style === DATE)) {
      this.#internals.setValidity({ badInput: true }, style === DATE ? MESSAGES.date : MESSAGES.numeric, this.#inner);
    } else {
      this.#internals.setValidity({});
    }
  }

  formResetCallback() {
    if (!this.#field) return;
    this.#field.Text = this.getAttribute('value') ?? '';
    this.#update();
  }

  formStateRestoreCallback(state) {
    this.ready.then((field) => {
      if (!field || typeof state !== 'string') return;
      field.Text = state;
      this.#update();
    });
  }

  formDisabledCallback(disabled) {
    this.ready.then((field) => field && (field.Enabled = !disabled));
  }

  GetLength(bMode) {
    return this.#live().GetLength(bMode);
  }
  GetMoney() {
    return this.#live().GetMoney();
  }
  SetDate(date) {
    const result = this.#live().SetDate(date);
    this.#update();
    return result;
  }
  hasAcceptableInput() {
    return this.#live().hasAcceptableInput();
  }

  #live() {
    if (!this.#field) throw Object.assign(new Error('the field is not ready yet: await element.ready'), { number: 5 });
    return this.#field;
  }

  // The field's properties; until the engine has the field, the settings wait for it.
  static {
    for (const name of PROPERTIES) {
      Object.defineProperty(TamlorField.prototype, name, {
        get() {
          return this.#field ? this.#field[name] : this.#settings[name];
        },
        set(value) {
          if (name === 'EditStyle' && this.#field && (Number(value) === MULTI_LINE) !== (this.#inner instanceof HTMLTextAreaElement)) {
            this.#settings.EditStyle = Number(value);
            return this.#build();
          }
          this.#write(name, value);
        },
        configurable: true,
      });
    }
  }
}

if (globalThis.customElements && !customElements.get('tamlor-field')) customElements.define('tamlor-field', TamlorField);
