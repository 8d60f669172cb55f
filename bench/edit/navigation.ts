// Opening pages from the sidebar and switching the language: from the click to the new content
// shown and laid out, and to the following animation frame.
import { element, pause, timeUntil, type Reached } from './frames';

/** One page's rounds, by the title that its navigation entry shows. */
export interface PageTimes extends Reached {
  page: string;
}

const navItems = () => [...document.querySelectorAll<HTMLElement>('.nav-item')];
const heading = () => document.querySelector('.content-head h1')?.textContent;
const label = (item: HTMLElement) => item.querySelector('.nav-item-label')?.textContent ?? '';

/** Opens every page of the navigation in turn, `rounds` times, each from the page before it. */
export async function measurePages(rounds: number): Promise<PageTimes[]> {
  const times: PageTimes[] = [];
  for (let round = 0; round < rounds; round++) {
    const count = navItems().length;
    // The first page of a round is opened from another page, never from itself.
    if (navItems()[0].classList.contains('active')) await openPage(label(navItems()[count - 1]));
    for (let i = 0; i < count; i++) {
      await pause(i % 10);
      const page = label(navItems()[i]);
      const reached = await timeUntil(
        () => navItems()[i].click(),
        () => navItems()[i].classList.contains('active') && heading() === page,
      );
      times.push({ page, ...reached });
    }
  }
  return times;
}

/** Opens the page whose navigation entry shows `page`. */
export async function openPage(page: string): Promise<void> {
  const item = navItems().find((entry) => label(entry) === page);
  if (!item) throw new Error(`the navigation shows no page ${page}`);
  await timeUntil(
    () => item.click(),
    () => heading() === page,
  );
}

/** Switches between the two languages `count` times, on the page that is open. */
export async function measureLanguage(count: number): Promise<Reached[]> {
  const times: Reached[] = [];
  for (let i = 0; i < count; i++) {
    await pause(i % 10);
    const other = element('.lang-switch button:not(.active)');
    const [before, importText] = [heading(), element('.topbar-actions .btn').textContent];
    times.push(
      await timeUntil(
        () => other.click(),
        () =>
          other.classList.contains('active') &&
          heading() !== before &&
          element('.topbar-actions .btn').textContent !== importText,
      ),
    );
  }
  return times;
}
