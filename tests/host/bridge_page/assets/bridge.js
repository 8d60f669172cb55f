// Calls the host through its bridge as the editor does, while the window test answers the
// dialogs. The outcome of every step goes into a report that the page writes beside the file
// chosen in the save dialog, as "<chosen>.report.json".
const bridge = window.__HOST_BRIDGE__;
const results = {};
const log = document.getElementById('log');
const record = (name, value) => {
  results[name] = value;
  log.textContent += `\n${name}: ${JSON.stringify(value)}`;
};
const outcome = (promise) =>
  promise.then(
    (value) => ({ ok: value }),
    (error) => ({ error: String(error) }),
  );
const headersFor = (path) => ({
  headers: { path: encodeURIComponent(path), options: 'undefined' },
});
const xml = [{ name: 'XML', extensions: ['xml'] }];

// A request with another key: the host drops it, so the transport fails and nothing answers.
const wrongKey = () =>
  fetch('varnello://localhost/__host__/invoke/plugin%3Adialog%7Cmessage', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'Varnello-Invoke-Key': '0'.repeat(64) },
    body: JSON.stringify({ message: 'never shown' }),
  }).then(
    (response) => `answered ${response.status}`,
    () => 'dropped',
  );

// Six reads of named pipes that nobody writes: each is refused at once instead of holding a
// worker, and page files and other commands answer meanwhile. The file "blocked" tells the test
// that the page got this far.
async function whileCommandsBlock(folder) {
  const slow = Array.from({ length: 6 }, (_, i) =>
    outcome(bridge.invoke('plugin:fs|read_text_file', { path: `${folder}slow-${i}` })),
  );
  const pageFile = await fetch('/assets/bridge.js?while-blocked');
  record('pageFileWhileBlocked', pageFile.status);
  const signal = new TextEncoder().encode('blocked');
  record(
    'commandWhileBlocked',
    await outcome(
      bridge.invoke('plugin:fs|write_text_file', signal, headersFor(`${folder}blocked`)),
    ),
  );
  record('slow', await Promise.all(slow));
}

async function run() {
  record('bridgeShape', Object.isFrozen(bridge) && Object.keys(bridge).join(','));
  record('wrongKey', await wrongKey());
  record('notGranted', await outcome(bridge.invoke('plugin:fs|read', {})));
  record(
    'ftp',
    await outcome(bridge.invoke('plugin:opener|open_url', { url: 'ftp://example.test/' })),
  );
  const options = { title: 'Fixture open', filters: xml, multiple: false };
  const picked = await bridge.invoke('plugin:dialog|open', { options });
  record('picked', picked);
  const bytes = await bridge.invoke('plugin:fs|read_text_file', { path: picked });
  record('read', new TextDecoder().decode(bytes));
  await whileCommandsBlock(picked.slice(0, picked.lastIndexOf('/') + 1));
  const inside = await bridge.invoke('plugin:dialog|open', {
    options: { title: 'Fixture forbidden' },
  });
  record('forbidden', await outcome(bridge.invoke('plugin:fs|read_text_file', { path: inside })));
  record('confirmOk', await window.confirm('Fixture confirm OK'));
  record('confirmCancel', await window.confirm('Fixture confirm Cancel'));
  const url = 'https://example.test/varnello?from=fixture';
  record('openUrl', await outcome(bridge.invoke('plugin:opener|open_url', { url })));
  const saveOptions = { title: 'Fixture save', defaultPath: 'mdvr-config.xml', filters: xml };
  const saved = await bridge.invoke('plugin:dialog|save', { options: saveOptions });
  record('saved', saved);
  const text = new TextEncoder().encode('<a>é</a>\r\n');
  const written = bridge.invoke('plugin:fs|write_text_file', text, headersFor(saved));
  record('writeText', await outcome(written));
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  const raw = bridge.invoke('plugin:fs|write_file', all, headersFor(`${saved}.bin`));
  record('writeRaw', await outcome(raw));
  // A body of many reads' worth: 4 MiB and one byte, byte i being i modulo 251.
  const large = Uint8Array.from({ length: 4 * 1024 * 1024 + 1 }, (_, i) => i % 251);
  const big = bridge.invoke('plugin:fs|write_file', large, headersFor(`${saved}.large`));
  record('writeLarge', await outcome(big));
  // The alert box stays open while the report is written: alert does not wait for it.
  window.alert('Fixture alert');
  record('alertReturned', true);
  const report = new TextEncoder().encode(JSON.stringify(results));
  await bridge.invoke('plugin:fs|write_text_file', report, headersFor(`${saved}.report.json`));
  // The same page under another origin: the window refuses to show it.
  location.href = 'varnello://elsewhere/index.html';
}

if (location.host === 'localhost') run().catch((error) => record('failed', String(error)));
