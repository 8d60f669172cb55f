import { defineConfig } from 'vitest/config';

// One browser at a time: the tests share the built page and the machine's cores.
export default defineConfig({
  test: {
    include: ['tests/ui/browser/*.test.ts'],
    fileParallelism: false,
    testTimeout: 30000,
    hookTimeout: 60000,
    // Waits for what the page does after a host's answer; a loaded machine may take seconds.
    expect: { poll: { timeout: 10000 } },
  },
});
