import { defineConfig } from 'vitest/config';
import './tests/ui/nodeCompat';

export default defineConfig({
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  test: {
    include: ['tests/ui/*.test.ts'],
  },
});
