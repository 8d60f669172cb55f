import { defineConfig } from 'vitest/config';
import { TEST_BOUND_MS } from './tests/support/hang_bound.mjs';

export default defineConfig({
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  test: {
    include: ['tests/ui/*.test.{ts,tsx}', 'tests/ui/host/*.test.ts', 'tests/qr/*.test.ts'],
    // Some of them wait for headless Chromium.
    testTimeout: TEST_BOUND_MS,
    hookTimeout: TEST_BOUND_MS,
  },
});
