// The commit rule: how a control's text reaches the engine.
import type { ValueStore } from './types';

// Returns whether the version counter must rise. An empty text removes the key and counts as a
// change even when nothing was stored; the stored text again changes nothing.
export function applyCommit(store: ValueStore, key: string, text: string): boolean {
  if (text === '') {
    store.unset(key);
    return true;
  }
  if (store.has(key) && store.get(key) === text) return false;
  store.set(key, text);
  return true;
}
