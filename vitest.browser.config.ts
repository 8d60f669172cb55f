import { defineConfig } from 'vitest/config';
import './tests/ui/nodeCompat.ts';

// One browser at a time: the tests share the built page and the machine's cores.
export default defineConfig({
  test: {
    include: ['tests/ui/browser/*.test.ts'],
    fileParallelism: false,
    testTimeout: 30000,
    hookTimeout: 60000,
  },
});
