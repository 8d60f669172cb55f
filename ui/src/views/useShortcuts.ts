// The window's keys: Ctrl or Meta with K focuses the search input from anywhere; Escape in the
// search input empties the search and leaves the input.
import type { RefObject } from 'preact';
import { useEffect } from 'preact/hooks';

export function useShortcuts(
  searchInput: RefObject<HTMLInputElement>,
  setSearchText: (text: string) => void,
): void {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const input = searchInput.current;
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
        e.preventDefault();
        input?.focus();
      } else if (e.key === 'Escape' && input && document.activeElement === input) {
        setSearchText('');
        input.blur();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [searchInput, setSearchText]);
}
