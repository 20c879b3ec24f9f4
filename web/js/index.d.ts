// Tamlor's entry field over a page's <input> or <textarea>.

/** The control's edit styles. */
export type EditStyle = 0 | 1 | 2 | 3 | 4;
/** 0 left, 1 right, 2 centred. */
export type Alignment = 0 | 1 | 2;

/** A failure of the control: `number` is the control's error number (380: invalid property value, ...). */
export interface TamlorError extends Error {
  number: number;
}

export interface FieldSettings {
  Text?: string;
  EditStyle?: EditStyle;
  DecPlace?: number;
  Mask?: string;
  Separator?: string;
  Align?: Alignment;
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
  /** Gives the element back: the field's listeners go, the element keeps its text. */
  detach(): void;
  addEventListener<K extends keyof FieldEventMap>(type: K, listener: (event: FieldEventMap[K]) => void,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener(type: string, listener: EventListenerOrEventListenerObject | null,
    options?: boolean | AddEventListenerOptions): void;
}

/** A multi-line style needs a <textarea>. */
export function attach(element: HTMLInputElement | HTMLTextAreaElement, options?: AttachOptions): Promise<Field>;
/** Bytes of a text in the ANSI code page (949 unless chosen otherwise). */
export function ByteLength(text: string): number;
export function SetAnsiCodePage(codePage: number): void;
export function AnsiCodePage(): number;
