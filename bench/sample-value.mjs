// The value that the benchmarks store in a control, by its kind, so that the native engine, the
// WebAssembly core and the page all hold one set of 526 values: the first real choice, a
// switched-on toggle, a number, a text.

/** @param {{ kind: string, options: { v: string }[] }} c */
export function sampleValue(c) {
  if (c.kind === 'select' && c.options.length > 1) return c.options[1].v;
  if (c.kind === 'toggle') return '1';
  if (c.kind === 'number') return '12';
  return '文本 text & "quoted"';
}
