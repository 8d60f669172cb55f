// Edit latency: from the input event of a text field to the preview holding the new XML, laid
// out (the main thread's work for the next frame), and to the following animation frame.
import { element, frame, pause, until } from './frames';

/** Milliseconds of every timed round, and the change counter's text while they ran. */
export interface EditTimes {
  stored: string | undefined;
  update: number[];
  toFrame: number[];
}

/** The first text field of the first page that has one, opened from the navigation. */
async function openTextField(): Promise<HTMLInputElement> {
  const field = () => document.querySelector<HTMLInputElement>('.form-area input[type="text"]');
  for (const item of document.querySelectorAll<HTMLElement>('.nav-item')) {
    if (field()) break;
    item.click();
    await frame();
  }
  const input = field();
  if (!input) throw new Error('no page of the navigation has a text field');
  return input;
}

/** Types `count` values into the text field, after 10 untimed ones, timing each input. */
export async function measureEdits(count: number): Promise<EditTimes> {
  const input = await openTextField();
  const preview = element('.preview-code');
  const update: number[] = [];
  const toFrame: number[] = [];
  for (let i = 0; i < count + 10; i++) {
    await pause(i % 10);
    const text = `"edit-${i}"`;
    // The preview is observed alone: its text is all that this wait reads.
    const shown = until(() => (preview.textContent ?? '').includes(text), preview);
    input.value = text.slice(1, -1);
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
