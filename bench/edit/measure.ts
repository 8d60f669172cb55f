// Edit latency of the bench page, measured inside the page so that every browser that shows it
// times the same events the same way: from the input event of a text field to the preview
// holding the new XML, laid out (the main thread's work for the next frame), and to the
// following animation frame.

/** Milliseconds of every timed round, and the change counter's text while they ran. */
export interface EditTimes {
  stored: string | undefined;
  update: number[];
  toFrame: number[];
}

const frame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

/** The first text field of the first page that has one, opened from the navigation. */
async function openTextField(): Promise<HTMLInputElement> {
  const field = () => document.querySelector<HTMLInputElement>('.form-area input[type="text"]');
  while (!document.querySelector('.nav-item')) await frame();
  for (const item of document.querySelectorAll<HTMLElement>('.nav-item')) {
    if (field()) break;
    item.click();
    await frame();
  }
  const input = field();
  if (!input) throw new Error('no page of the navigation has a text field');
  return input;
}

/** Resolves once the preview's text contains `text`; the observer of a round that has ended is
 * gone, so no round pays for the checks of the rounds before it. */
function shows(preview: HTMLElement, text: string): Promise<void> {
  return new Promise((done) => {
    const observer = new MutationObserver(() => check());
    const check = () => {
      if (!(preview.textContent ?? '').includes(text)) return;
      observer.disconnect();
      done();
    };
    observer.observe(preview, { subtree: true, childList: true, characterData: true });
    check();
  });
}

/** Types `count` values into the text field, after 10 untimed ones, timing each input. */
export async function measureEdits(count: number): Promise<EditTimes> {
  const input = await openTextField();
  const preview = document.querySelector<HTMLElement>('.preview-code')!;
  const update: number[] = [];
  const toFrame: number[] = [];
  for (let i = 0; i < count + 10; i++) {
    await frame();
    await new Promise((done) => setTimeout(done, i % 10));
    const text = `edit-${i}`;
    const shown = shows(preview, `"${text}"`);
    input.value = text;
    const start = performance.now();
    input.dispatchEvent(new InputEvent('input', { bubbles: true }));
    await shown;
    preview.getBoundingClientRect();
    const updated = performance.now();
    await frame();
    if (i >= 10) {
      update.push(updated - start);
      toFrame.push(performance.now() - start);
    }
  }
  return { stored: document.querySelector('.change-pill')?.textContent?.trim(), update, toFrame };
}

declare global {
  interface Window {
    measureEdits: typeof measureEdits;
  }
}
