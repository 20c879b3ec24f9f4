// Tamlor's entry field over a page's <input> or <textarea>.

/** The control's edit styles. */
export type EditStyle = 0 | 1 | 2 | 3 | 4;
/** 0 left, 1 right, 2 centred. */
export type Alignment = 0 | 1 | 2;

/** A failure of the control: `number` is the control's error number (380: invalid property value, ...). */
export interface TamlorError extends Error {
  number: number;
}

/** Settings as a page's configuration holds them: a style or an alignment may be any number, the
 * control refuses one it does not know (380). */
export interface FieldSettings {
  Text?: string;
  EditStyle?: EditStyle | number;
  DecPlace?: number;
  Mask?: string;
  Separator?: string;
  Align?: Alignment | number;
  MaxBytes?: number;
  MaxLength?: number;
  Money?: string;
  SelStart?: number;
  SelLength?: number;
  Enabled?: boolean;
  ReadOnly?: boolean;
}

export interface AttachOptions extends FieldSettings {
  /** Shows the control's messages; the page's alert when left out. */
  messageBox?: (prompt: string) => void;
}

export interface KeyPressDetail {
  /** The typed character's code; a synchronous listener may change it, 0 drops the character. */
  keyAscii: number;
}
export interface KeyDetail {
  keyCode: number;
  /** 1 Shift, 2 Ctrl, 4 Alt. */
  shift: number;
}
export interface MouseDetail {
  /** 1 left, 2 right, 4 middle. */
  button: number;
  shift: number;
  /** In twips (15 to a pixel), from the element's top-left corner. */
  x: number;
  y: number;
}

export interface FieldEventMap {
  Change: CustomEvent<Record<string, never>>;
  Click: CustomEvent<Record<string, never>>;
  DblClick: CustomEvent<Record<string, never>>;
  KeyPress: CustomEvent<KeyPressDetail>;
  KeyDown: CustomEvent<KeyDetail>;
  KeyUp: CustomEvent<KeyDetail>;
  MouseDown: CustomEvent<MouseDetail>;
  MouseMove: CustomEvent<MouseDetail>;
  MouseUp: CustomEvent<MouseDetail>;
}

export interface Field extends EventTarget {
  readonly element: HTMLInputElement | HTMLTextAreaElement;
  Text: string;
  SelStart: number;
  SelLength: number;
  SelText: string;
  EditStyle: EditStyle;
  DecPlace: number;
  Mask: string;
  Separator: string;
  Align: Alignment;
  MaxBytes: number;
  MaxLength: number;
  Money: string;
  Enabled: boolean;
  /** The user may select and copy, not edit; code still writes. */
  ReadOnly: boolean;
  readonly hWnd: number;
  /** The text's length in characters (true) or in bytes of the ANSI code page (false, the default). */
  GetLength(bMode?: boolean): number;
  /** The amount without its group separators. */
  GetMoney(): string;
  /** A Date (its day in the page's time zone) or an ISO text such as "2024-05-17". */
  SetDate(date: Date | string): void;
  /** Every "#" place of the mask holds a digit, a date is a real day the calendar shows. */
  hasAcceptableInput(): boolean;
  /** Nothing typed: no digit in a numeric or date field, no integer digit in an amount. */
  isBlank(): boolean;
  /** What a form submits: "1234567.50", "2024-05-17", the mask's digits with its literals, or "". */
  valueForm(): string;
  /** Undoes one attach: the last one gives the element back, which keeps its text. */
  detach(): void;
  addEventListener<K extends keyof FieldEventMap>(type: K, listener: (this: Field, event: FieldEventMap[K]) => void,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener(type: string, listener: EventListenerOrEventListenerObject | null,
    options?: boolean | AddEventListenerOptions): void;
  removeEventListener<K extends keyof FieldEventMap>(type: K, listener: (this: Field, event: FieldEventMap[K]) => void,
    options?: boolean | EventListenerOptions): void;
  removeEventListener(type: string, listener: EventListenerOrEventListenerObject | null,
    options?: boolean | EventListenerOptions): void;
}

export interface ReadyOptions {
  /** Where the engine's .wasm is, or its bytes, for a bundler that does not emit it beside the module. */
  wasm?: string | URL | ArrayBuffer | ArrayBufferView;
  /** The folder of the code pages' files (codepage-932.bin, ...), for a bundler that does not emit them. */
  codePages?: string | URL;
}
/** Loads the engine (the first attach does it too); only the first call's options count. */
export function ready(options?: ReadyOptions): Promise<void>;

/** A multi-line style needs a <textarea>. An element that has a field gives that field. */
export function attach(element: HTMLInputElement | HTMLTextAreaElement, options?: AttachOptions): Promise<Field>;
/** Bytes of a text in the ANSI code page (949 unless chosen otherwise). */
export function ByteLength(text: string): number;
/** A code page other than 949 is loaded first from its file; the promise settles once it is in use. */
export function SetAnsiCodePage(codePage: number): Promise<void>;
export function AnsiCodePage(): number;

/** <tamlor-field>: the field as a form-associated element; its attributes are the settings
 * (edit-style, dec-place, mask, separator, max-bytes, readonly) beside name, required, placeholder
 * and value (the text a reset gives back). */
export class TamlorField extends HTMLElement {
  /** The field, once the engine has it. */
  readonly ready: Promise<Field | null>;
  /** The value form, as the form submits it. */
  readonly value: string;
  readonly form: HTMLFormElement | null;
  readonly validity: ValidityState;
  readonly validationMessage: string;
  checkValidity(): boolean;
  reportValidity(): boolean;
  Text: string;
  SelStart: number;
  SelLength: number;
  SelText: string;
  EditStyle: EditStyle | number;
  DecPlace: number;
  Mask: string;
  Separator: string;
  Align: Alignment | number;
  MaxBytes: number;
  MaxLength: number;
  Money: string;
  Enabled: boolean;
  ReadOnly: boolean;
  GetLength(bMode?: boolean): number;
  GetMoney(): string;
  SetDate(date: Date | string): void;
  hasAcceptableInput(): boolean;
  addEventListener<K extends keyof FieldEventMap>(type: K, listener: (this: TamlorField, event: FieldEventMap[K]) => void,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener<K extends keyof HTMLElementEventMap>(type: K, listener: (this: TamlorField, event: HTMLElementEventMap[K]) => void,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener(type: string, listener: EventListenerOrEventListenerObject, options?: boolean | AddEventListenerOptions): void;
  removeEventListener<K extends keyof FieldEventMap>(type: K, listener: (this: TamlorField, event: FieldEventMap[K]) => void,
    options?: boolean | EventListenerOptions): void;
  removeEventListener<K extends keyof HTMLElementEventMap>(type: K, listener: (this: TamlorField, event: HTMLElementEventMap[K]) => void,
    options?: boolean | EventListenerOptions): void;
  removeEventListener(type: string, listener: EventListenerOrEventListenerObject, options?: boolean | EventListenerOptions): void;
}

declare global {
  interface HTMLElementTagNameMap {
    'tamlor-field': TamlorField;
  }
}
