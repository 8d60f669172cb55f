// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { Toast, useToast } from '../../ui/src/views/Toast';

let show: (text: string) => void;
function Host() {
  const [message, showToast] = useToast();
  show = showToast;
  return <Toast message={message} />;
}

let root: HTMLElement;
beforeEach(() => {
  vi.useFakeTimers();
  root = document.createElement('div');
  act(() => render(<Host />, root));
});
afterEach(() => {
  act(() => render(null, root));
  vi.useRealTimers();
});

const shown = () => root.querySelector('.toast[role="status"]')?.textContent ?? null;
const at = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
const toast = (text: string) => act(() => show(text));

it('goes 2400 ms after it was shown', () => {
  expect(shown()).toBeNull();
  toast('a');
  at(2399);
  expect(shown()).toBe('a');
  at(1);
  expect(shown()).toBeNull();
});

it.each([
  ['a newer one', 'b'],
  ['the same text again', 'a'],
])('followed by %s 1000 ms later goes at the older timer', (_, second) => {
  toast('a');
  at(1000);
  toast(second);
  at(1399);
  expect(shown()).toBe(second);
  at(1);
  expect(shown()).toBeNull();
  // The second toast's own timer still runs and takes a third one with it.
  toast('c');
  at(999);
  expect(shown()).toBe('c');
  at(1);
  expect(shown()).toBeNull();
});
