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
};

addEventListener('keydown', (event) => {
  if (event.target instanceof HTMLInputElement || !(event.key in routes)) return;
  document.title = `route ${event.key}`;
  routes[event.key]();
});
addEventListener('contextmenu', () => (document.title = 'context menu'));

// Ready once the host answers through the bridge: an ungranted command is refused by name.
const loads = Number(localStorage.getItem('guard-loads') ?? '0') + 1;
localStorage.setItem('guard-loads', String(loads));
bridge.invoke('plugin:fs|read', {}).catch((error) => {
  if (String(error) === 'Command plugin:fs|read not allowed by ACL')
    document.title = `ready ${loads}`;
});
