import { defineConfig } from 'vitest/config';
import { HANG_BOUND_MS, TEST_BOUND_MS } from './tests/support/hang_bound.mjs';

// One browser at a time: the tests share the built page and the machine's cores.
export default defineConfig({
  test: {
    include: ['tests/ui/browser/*.test.ts'],
    fileParallelism: false,
    testTimeout: TEST_BOUND_MS,
    hookTimeout: TEST_BOUND_MS,
    // Waits for what the page does after a host's answer.
    expect: { poll: { timeout: HANG_BOUND_MS } },
  },
});
