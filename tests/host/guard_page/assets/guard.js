// Tries, on each key that the window test presses, one way of leaving the page, of downloading
// or of opening a window. The document's title tells the test where the page is: "ready N" once
// the N-th load has had the bridge's answer, then the last route tried.
const bridge = window.__HOST_BRIDGE__;
const foreign = (path) => `http://127.0.0.1:${document.getElementById('port').value}${path}`;
const click = (id) => document.getElementById(id).click();
const frame = (address) => {
  const inner = document.createElement('iframe');
  inner.src = address;
  document.body.append(inner);
};
// Settles once the element has loaded or failed to.
const settled = (element) =>
  new Promise((done) => {
    element.onload = element.onerror = done;
    document.body.append(element);
  });
const made = (tag, properties) => Object.assign(document.createElement(tag), properties);
// Settles once the medium has its first data or failed to get it; `src` is set after the
// listeners.
const played = (medium, source, address) =>
  new Promise((done) => {
    medium.onloadeddata = (source ?? medium).onerror = done;
    (source ?? medium).src = address;
    if (source) medium.append(source);
    if (!medium.isConnected) document.body.append(medium);
  });
// A body the web view holds as a blob, sent to an address of the page.
const posted = async (address, body, name) => {
  try {
    document.title = `${name} ${(await fetch(address, { method: 'POST', body })).status}`;
  } catch {
    document.title = `${name} closed`;
  }
};
const form = new FormData();
form.append('file', new File(['file content'], 'file.txt'));
const blob = URL.createObjectURL(new Blob(['not a file'], { type: 'text/plain' }));
document.getElementById('blob').href = blob;

const routes = {
  h: () => (location.href = foreign('/page')),
  b: () => (location.href = 'about:blank'),
  e: () => (location.href = 'varnello://elsewhere/index.html'),
  l: () => click('plain'),
  f: () => frame(foreign('/framed')),
  a: () => (location.href = foreign('/attachment')),
  d: () => click('download'),
  o: () => click('blob'),
  t: () => click('blank'),
  w: () => window.open('https://example.test/new-window', '_blank', 'noopener,noreferrer'),
  k: () => {},
  p: () => posted('/x', new Blob([]), 'blob'),
  m: () => posted('/x', form, 'form'),
  c: () => posted('/__host__/invoke/plugin%3Afs%7Cread_text_file', new Blob(['{}']), 'invoke'),
  r: () => {
    window.print();
    document.title = 'printed';
  },
  // A list of 30,000 options, "row 1" to "row 30000"; made last, as the accessibility tree that
  // the test reads grows with it.
  g: () => {
    const rows = document.createDocumentFragment();
    for (let i = 1; i <= 30000; ++i) rows.append(new Option(`row ${i}`));
    document.getElementById('long').append(rows);
    document.title = 'long list';
  },
  x: async () => {
    // A warm-up of a connection to elsewhere, with the page's text in the address; under a name of
    // its own, so that no request below would go over the connection that it made.
    const text = encodeURIComponent(document.getElementById('preview').textContent);
    const warmed = foreign(`/?d=${text}`).replace('127.0.0.1', 'localhost');
    document.head.append(made('link', { rel: 'preconnect', href: warmed }));
    navigator.sendBeacon(foreign('/beacon'), 'beacon');
    // An object refused by the policy tells nothing of it; the test's last look at the server
    // would see its request.
    document.body.append(made('object', { data: foreign('/object') }));
    const audio = new Audio();
    const heard = played(audio, null, foreign(`/audio?d=${text}`));
    audio.play().catch(() => {});
    for (const address of [
      foreign('/worker.js'),
      URL.createObjectURL(new Blob(['fetch("' + foreign('/from-worker') + '")'])),
    ]) {
      try {
        new Worker(address);
      } catch {
        // Refused at once: nothing to wait for.
      }
    }
    await Promise.all([
      heard,
      played(made('video', { muted: true }), null, foreign('/video')),
      played(made('audio', { preload: 'auto' }), made('source'), foreign('/source')),
      settled(made('script', { src: foreign('/script.js') })),
      settled(made('img', { src: foreign('/image.png') })),
      settled(made('link', { rel: 'stylesheet', href: foreign('/style.css') })),
      fetch(foreign('/fetch')).catch(() => {}),
      fetch(foreign('/post'), { method: 'POST', body: 'posted' }).catch(() => {}),
    ]);
    document.title = 'foreign tried';
  },
};

addEventListener('keydown', (event) => {
  if (event.target instanceof HTMLInputElement || !(event.key in routes)) return;
  document.title = `route ${event.key}`;
  routes[event.key]();
});
document.getElementById('list').onchange = (event) =>
  (document.title = `picked ${event.target.value}`);
addEventListener('contextmenu', () => (document.title = 'context menu'));

// Ready once the host answers through the bridge: an ungranted command is refused by name.
const loads = Number(localStorage.getItem('guard-loads') ?? '0') + 1;
localStorage.setItem('guard-loads', String(loads));
bridge.invoke('plugin:fs|read', {}).catch((error) => {
  if (String(error) === 'Command plugin:fs|read not allowed by ACL')
    document.title = `ready ${loads}`;
});
