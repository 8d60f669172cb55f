// The frame both dialogs share: a dim layer that closes on a click outside the box, and the box
// with its close button, which holds the keyboard while it is open.
import type { ComponentChildren, JSX } from 'preact';
import { useRef } from 'preact/hooks';
import type { TextLookup } from '../texts';
import { OwnGlyph } from './SvgIcon';
import { useHeldKeyboard } from './useHeldKeyboard';

export interface DialogProps {
  kind: 'qr-dialog' | 'about-dialog';
  onClose: () => void;
  t: TextLookup;
  children: ComponentChildren;
}

export function Dialog({ kind, onClose, t, children }: DialogProps) {
  const box = useRef<HTMLDivElement>(null);
  useHeldKeyboard(box);
  const onLayer = (e: JSX.TargetedMouseEvent<HTMLDivElement>) => {
    if (e.target === e.currentTarget) onClose();
  };
  return (
    <div class="overlay" onClick={onLayer}>
      <div ref={box} class={`dialog ${kind}`} role="dialog" aria-modal="true" tabIndex={-1}>
        <button type="button" class="dialog-close" aria-label={t('close')} onClick={onClose}>
          <OwnGlyph use="dialogClose" />
        </button>
        {children}
      </div>
    </div>
  );
}
