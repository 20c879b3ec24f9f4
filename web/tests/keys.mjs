// The C++ suites' key scripts played on the page: ASCII characters and named keys as real key
// events, a Hangul syllable composed by the input method (Input.imeSetComposition, then its
// commit), any other character inserted as an input method or a virtual keyboard inserts it.
const NAMED = { BS: 'Backspace', Esc: 'Escape', Enter: 'Enter', Space: 'Space', Del: 'Delete', Ins: 'Insert',
  Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End' };

// The first jamo of a syllable: what the input method shows while the syllable is composed.
function leadingJamo(syllable) {
  const index = Math.floor((syllable.codePointAt(0) - 0xac00) / 588);
  return 'ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ'[index];
}

async function composeHangul(session, syllable) {
  const jamo = leadingJamo(syllable);
  await session.send('Input.imeSetComposition', { text: jamo, selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.imeSetComposition', { text: syllable, selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.insertText', { text: syllable });
}

export async function playKeys(page, session, script) {
  const characters = [...script.replaceAll('␣', ' ')];
  for (let i = 0; i < characters.length; ++i) {
    const c = characters[i];
    if (c === '{') {
      const close = characters.indexOf('}', i);
      let name = characters.slice(i + 1, close).join('');
      i = close;
      const modifiers = [];
      while (name.length > 2 && name[1] === '-' && (name[0] === 'S' || name[0] === 'C')) {
        modifiers.push(name[0] === 'S' ? 'Shift' : 'Control');
        name = name.slice(2);
      }
      if (name === 'Out') await page.focus('#other');
      else if (name === 'In') await page.focus('#field');
      else if (name.length === 1) await page.keyboard.press([...modifiers, name.toLowerCase()].join('+'));
      else if (NAMED[name]) await page.keyboard.press([...modifiers, NAMED[name]].join('+'));
      else throw new Error(`no key for {${name}}`);
    } else if (c >= 'A' && c <= 'Z') {
      await page.keyboard.down('Shift');
      await page.keyboard.press(c);
      await page.keyboard.up('Shift');
    } else if (c === ' ') {
      await page.keyboard.press('Space');
    } else if (c >= '!' && c <= '~') {
      await page.keyboard.press(c);
    } else if (c >= '가' && c <= '힣') {
      await composeHangul(session, c);
    } else {
      await session.send('Input.insertText', { text: c });
    }
  }
}

// The characters of the KeyPress events, as the byte-budget table writes them.
export function heardKeys(events) {
  let heard = '';
  for (const event of events) {
    if (!event.startsWith('KeyPress(')) continue;
    const code = Number(event.slice(9, -1)) & 0xffff;
    if (code === 0) heard += '✗';
    else if (code === 8) heard += '⌫';
    else if (code === 13) heard += '⏎';
    else if (code < 0x20) heard += '^' + String.fromCharCode(64 + code);
    else heard += String.fromCharCode(code);
  }
  return heard;
}

// Shift and Ctrl go down and up as keys of their own in a browser, as on Qt: the headless user
// has no such keys.
export function withoutModifierKeys(events) {
  return events.filter((e) => !/^Key(Down|Up)\((16|17),/.test(e));
}

// A phone's virtual keyboard: no key is named, every key goes down as 229 ("Unidentified"), a
// character arrives as inserted text, and Backspace and Delete as editing commands of the page.
// The script is the same notation as playKeys': characters, {BS} and {Del}.
export async function playPhoneKeys(session, script) {
  const unidentified = { windowsVirtualKeyCode: 229, key: 'Unidentified' };
  for (const token of script.replaceAll('␣', ' ').match(/\{[^}]*\}|./gu) ?? []) {
    const commands = token === '{BS}' ? ['deleteBackward'] : token === '{Del}' ? ['deleteForward'] : [];
    if (token.startsWith('{') && commands.length === 0) throw new Error(`no phone key for ${token}`);
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unidentified, commands });
    if (commands.length === 0) await session.send('Input.insertText', { text: token });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unidentified });
  }
}
