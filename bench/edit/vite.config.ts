import { defineConfig } from 'vite';

// The edit benchmark's page, built like the shipped page into build/bench-page. Its addresses
// are relative, so it loads both from the repository under that path (Chromium) and at the
// root of the window's own origin, where bench/page_window embeds it.
export default defineConfig({
  root: 'bench/edit',
  base: './',
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: '../../build/bench-page',
    emptyOutDir: true,
    target: 'es2022',
    modulePreload: false,
  },
});
