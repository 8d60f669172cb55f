import { defineConfig } from 'vite';

// The edit benchmark's page, built like the shipped page into build/bench-page and served
// from the repository under that path.
export default defineConfig({
  root: 'bench/edit',
  base: '/build/bench-page/',
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: '../../build/bench-page',
    emptyOutDir: true,
    target: 'es2022',
    modulePreload: false,
  },
});
