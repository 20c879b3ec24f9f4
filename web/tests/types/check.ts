// What a TypeScript page writes against the package, compiled with tsc --strict: settings from a
// configuration object, the typed event pairs, the custom element.
import { attach, ready, ByteLength, type Field, type FieldSettings, type TamlorField } from 'tamlor';

const config = { EditStyle: 2, Mask: '###-####' };
const settings: FieldSettings = config;

async function main(element: HTMLInputElement): Promise<void> {
  await ready({ wasm: new URL('./tamlor-engine.wasm', 'https://example.com/') });
  const field: Field = await attach(element, { ...settings, messageBox: (prompt) => console.log(prompt) });
  const onKey = (event: CustomEvent<{ keyAscii: number }>) => {
    event.detail.keyAscii = 0;
  };
  field.addEventListener('KeyPress', onKey);
  field.removeEventListener('KeyPress', onKey);
  const length: number = ByteLength(field.Text) + field.GetLength(true);
  const whole: boolean = field.hasAcceptableInput() && !field.isBlank();
  console.log(length, whole, field.valueForm());
  field.detach();

  const custom: TamlorField = document.createElement('tamlor-field');
  custom.EditStyle = 3;
  const ready2: Field | null = await custom.ready;
  custom.addEventListener('change', (event: Event) => console.log(event.type));
  custom.addEventListener('Change', (event) => console.log(event.detail));
  console.log(ready2, custom.value, custom.checkValidity());
}

void main(document.createElement('input'));
