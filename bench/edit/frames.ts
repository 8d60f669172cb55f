// Waiting on the page from outside, the same in every browser: animation frames, and conditions
// on the document checked at each of its changes.

export const frame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

/** The next animation frame after a pause of `ms`, so that rounds start at varied points of the
 * frame interval rather than all just after a frame. */
export async function pause(ms: number): Promise<void> {
  await frame();
  await new Promise((done) => setTimeout(done, ms));
}

/** Resolves once `holds()` is true, checked now and after every change below `root`; the
 * observer goes with the wait, so no later round pays for the checks of this one. */
export function until(holds: () => boolean, root: Node = document.body): Promise<void> {
  return new Promise((done) => {
    const observer = new MutationObserver(() => check());
    const check = () => {
      if (!holds()) return;
      observer.disconnect();
      done();
    };
    const changes = { subtree: true, childList: true, characterData: true, attributes: true };
    observer.observe(root, changes);
    check();
  });
}

/** The element, which the page must show. */
export function element<T extends Element = HTMLElement>(selector: string): T {
  const found = document.querySelector<T>(selector);
  if (!found) throw new Error(`the page shows no ${selector}`);
  return found;
}

/** Milliseconds from the action to the state reached and laid out, and to the following frame. */
export interface Reached {
  shown: number;
  toFrame: number;
}

/** Runs `act` (a click, an input) and times it until `reached()` holds, laid out, and to the
 * animation frame that follows. */
export async function timeUntil(act: () => void, reached: () => boolean): Promise<Reached> {
  const start = performance.now();
  act();
  await until(reached);
  document.body.getBoundingClientRect();
  const shown = performance.now() - start;
  await frame();
  return { shown, toFrame: performance.now() - start };
}
