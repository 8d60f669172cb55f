// A layer over the page that holds the keyboard while it is shown: it takes the focus when it
// opens, Tab and Shift+Tab cycle through its own controls and never reach the page behind it,
// and the focus goes back where it was when the layer closes. Of several layers (the QR dialog
// under its bright mode) the last one shown, the topmost, holds the keyboard.
import type { RefObject } from 'preact';
import { useEffect } from 'preact/hooks';

const stops = 'button:not(:disabled), a[href], input:not(:disabled), select:not(:disabled)';

function topmostLayer(): HTMLElement | null {
  const layers = document.querySelectorAll<HTMLElement>('[aria-modal="true"]');
  return layers[layers.length - 1] ?? null;
}

/** Moves the focus one stop forward or back inside the layer, from its last stop to its first. */
function cycle(layer: HTMLElement, back: boolean): void {
  const inside = [...layer.querySelectorAll<HTMLElement>(stops)];
  if (inside.length === 0) return layer.focus();
  const at = inside.indexOf(document.activeElement as HTMLElement);
  const next = back ? (at <= 0 ? inside.length : at) - 1 : (at + 1) % inside.length;
  inside[next].focus();
}

/** The layer is the element marked aria-modal, with tabindex -1 so that it can take the focus. */
export function useHeldKeyboard(layer: RefObject<HTMLElement>): void {
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    const own = layer.current;
    if (!own) return;
    (own.querySelector<HTMLElement>(stops) ?? own).focus();
    // Once Tab is used the layer is marked, so that its focus frame shows wherever the focus is
    // put: WebKitGTK draws no :focus-visible frame for a focus moved by script.
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Tab' || topmostLayer() !== own) return;
      e.preventDefault();
      own.setAttribute('data-keys', '');
      cycle(own, e.shiftKey);
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
      before?.focus();
    };
  }, [layer]);
}
