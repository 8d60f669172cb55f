// The frame both dialogs share: a dim layer that closes on a click outside the box, and the box
// with its close button.
import type { ComponentChildren, JSX } from 'preact';
import type { TextLookup } from '../texts';
import { OwnGlyph } from './SvgIcon';

export interface DialogProps {
  kind: 'qr-dialog' | 'about-dialog';
  onClose: () => void;
  t: TextLookup;
  children: ComponentChildren;
}

export function Dialog({ kind, onClose, t, children }: DialogProps) {
  const onLayer = (e: JSX.TargetedMouseEvent<HTMLDivElement>) => {
    if (e.target === e.currentTarget) onClose();
  };
  return (
    <div class="overlay" onClick={onLayer}>
      <div class={`dialog ${kind}`} role="dialog" aria-modal="true">
        <button type="button" class="dialog-close" aria-label={t('close')} onClick={onClose}>
          <OwnGlyph use="dialogClose" />
        </button>
        {children}
      </div>
    </div>
  );
}
