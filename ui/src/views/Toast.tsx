import { useCallback, useState } from 'preact/hooks';
import { OwnGlyph } from './SvgIcon';

/** How long a toast shows, from the moment it is shown. */
export const toastMs = 2400;

/**
 * The toast's message and `showToast`. Every toast starts a timer of its own that clears whatever
 * shows when it fires, so a newer toast goes at an older toast's timer.
 */
export function useToast(): [string, (text: string) => void] {
  const [message, setMessage] = useState('');
  const showToast = useCallback((text: string) => {
    setMessage(text);
    setTimeout(() => setMessage(''), toastMs);
  }, []);
  return [message, showToast];
}

// The toast: nothing while the message is empty.
export function Toast({ message }: { message: string }) {
  if (message === '') return null;
  return (
    <div class="toast" role="status">
      <OwnGlyph use="toastCheck" />
      {message}
    </div>
  );
}
