// Loads the host through the bridge as the file picked in the open dialog says:
// - "writes.bin": writes 200 MiB 12 times at once beside it, then writes the time of all and how
//   many answered as "<picked>.result.json";
// - any other file: reads it 30 times at once, then writes "<picked>.pending" beside it and leaves
//   the reads pending for the window to be closed.
const bridge = window.__HOST_BRIDGE__;
const picked = await bridge.invoke('plugin:dialog|open', { options: { title: 'Under load' } });
const write = (path, bytes) =>
  bridge.invoke('plugin:fs|write_file', bytes, {
    headers: { path: encodeURIComponent(path), options: 'undefined' },
  });
if (picked.endsWith('/writes.bin')) {
  const bytes = new Uint8Array(200 << 20).fill(7);
  const started = performance.now();
  const written = await Promise.all(
    Array.from({ length: 12 }, (_, i) =>
      write(`${picked}.${i}`, bytes).then(
        () => 1,
        () => 0,
      ),
    ),
  );
  const result = {
    writes: written.reduce((a, b) => a + b, 0),
    ms: Math.round(performance.now() - started),
  };
  await write(`${picked}.result.json`, new TextEncoder().encode(JSON.stringify(result)));
} else {
  for (let i = 0; i < 30; i += 1) {
    bridge.invoke('plugin:fs|read_text_file', { path: picked }).catch(() => {});
  }
  await write(`${picked}.pending`, new TextEncoder().encode('pending'));
}
