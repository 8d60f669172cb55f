// Puts the host's byte budget under load through its bridge while the window test watches the
// host's memory. The file picked first says what the page does:
// - "many.bin" (64 MiB): reads it 120 times at once and checks that every read came whole;
// - "writes.bin": writes 200 MiB 12 times at once, to "write-0.bin" to "write-11.bin" beside it;
// - "pending.bin" (250 MiB): reads it 30 times at once, then writes "pending.txt" beside it
//   and waits, the reads still pending, for the window to be closed.
// Every file's byte i is 1 + i % 251; a read is checked at every 4093rd byte and the last. The
// outcome of the first two goes into "budget.json" beside the picked file.
const bridge = window.__HOST_BRIDGE__;
const log = document.getElementById('log');

const whole = (buffer, size) => {
  const bytes = new Uint8Array(buffer);
  if (bytes.length !== size) return false;
  for (let i = 0; i < size; i += 4093) if (bytes[i] !== 1 + (i % 251)) return false;
  return bytes[size - 1] === 1 + ((size - 1) % 251);
};

const pattern = (size) => {
  const bytes = new Uint8Array(size);
  for (let i = 0; i < size; i += 1) bytes[i] = 1 + (i % 251);
  return bytes;
};

const write = (path, bytes) =>
  bridge.invoke('plugin:fs|write_file', bytes, {
    headers: { path: encodeURIComponent(path), options: 'undefined' },
  });

const reads = (path, count, size) =>
  Array.from({ length: count }, () =>
    bridge.invoke('plugin:fs|read_text_file', { path }).then(
      (buffer) => (whole(buffer, size) ? 'whole' : `not whole: ${buffer.byteLength} bytes`),
      (error) => String(error),
    ),
  );

const counted = (outcomes) => {
  const counts = {};
  for (const outcome of outcomes) counts[outcome] = (counts[outcome] ?? 0) + 1;
  return counts;
};

async function run() {
  const picked = await bridge.invoke('plugin:dialog|open', { options: { title: 'Budget' } });
  const folder = picked.slice(0, picked.lastIndexOf('/') + 1);
  const name = picked.slice(folder.length);
  let report;
  if (name === 'many.bin') {
    report = { reads: counted(await Promise.all(reads(picked, 120, 64 << 20))) };
  } else if (name === 'writes.bin') {
    const bytes = pattern(200 << 20);
    const writes = Array.from({ length: 12 }, (_, i) =>
      write(`${folder}write-${i}.bin`, bytes).then(
        () => 'written',
        (error) => String(error),
      ),
    );
    report = { writes: counted(await Promise.all(writes)) };
  } else {
    const pending = reads(picked, 30, 250 << 20);
    await write(`${folder}pending.txt`, new TextEncoder().encode('pending'));
    log.textContent = JSON.stringify(counted(await Promise.all(pending)));
    return;
  }
  log.textContent = JSON.stringify(report);
  await write(`${folder}budget.json`, new TextEncoder().encode(JSON.stringify(report)));
}

if (location.host === 'localhost') run().catch((error) => (log.textContent = String(error)));
