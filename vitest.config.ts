import { defineConfig } from 'vitest/config';
import './tests/ui/nodeCompat.ts';

export default defineConfig({
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  test: {
    include: ['tests/ui/*.test.{ts,tsx}'],
  },
});
