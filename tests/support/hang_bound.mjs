// The bound of every wait of the page's tests for what the browser or a host does: only a hang
// reaches it, never a slow machine (the scripts' own is HANG_BOUND in tests/support/xvfb.sh). A
// test or hook, of several waits, is bounded by a few of it.
export const HANG_BOUND_MS = 60_000;
export const TEST_BOUND_MS = 5 * HANG_BOUND_MS;
