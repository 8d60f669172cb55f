import { defineConfig } from 'vitest/config';

export default defineConfig({
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  test: {
    include: ['tests/ui/*.test.{ts,tsx}', 'tests/ui/host/*.test.ts', 'tests/qr/*.test.ts'],
  },
});
