// A page that, before it calls the bridge, replaces what a bridge might call (fetch, Headers,
// Request, XMLHttpRequest, JSON, Promise, Reflect and the like, and their prototypes' methods)
// with spies, and puts spying getters and setters on Object.prototype, Array.prototype and
// Promise.prototype. Every value a spy is handed is written, as deep as it goes, into `handed`.
// Then it calls the bridge, and with this build's known key sends a Blob and a FormData as
// commands. The outcome goes into the file that the test names in the save dialog.
const KEY = '5eed'.repeat(16);
const bridge = window.__HOST_BRIDGE__;
const S = {
  apply: Reflect.apply,
  construct: Reflect.construct,
  setPrototype: Object.setPrototypeOf,
  slice: Array.prototype.slice,
  fetch: window.fetch,
  stringify: JSON.stringify,
  names: Object.getOwnPropertyNames,
  describeOwn: Object.getOwnPropertyDescriptor,
  define: Object.defineProperty,
  then: Promise.prototype.then,
  Promise,
  Headers,
  Request,
  Response,
  XMLHttpRequest,
  forEach: Headers.prototype.forEach,
  requestUrl: Object.getOwnPropertyDescriptor(Request.prototype, 'url').get,
  requestHeaders: Object.getOwnPropertyDescriptor(Request.prototype, 'headers').get,
  responseUrl: Object.getOwnPropertyDescriptor(Response.prototype, 'url').get,
  xhrUrl: Object.getOwnPropertyDescriptor(XMLHttpRequest.prototype, 'responseURL').get,
};
let handed = '';
let noting = false;

// The text of everything reachable from `value` through own data properties and the readers of
// requests, responses and headers.
function text(value, depth) {
  if (typeof value === 'string') return value;
  if ((typeof value !== 'object' && typeof value !== 'function') || value === null) {
    return typeof value === 'symbol' ? 'symbol' : '' + value;
  }
  if (depth > 3) return '';
  let out = '';
  const add = (more) => (out += ' ' + more);
  try {
    if (value instanceof S.Headers) S.apply(S.forEach, value, [(v, n) => add(n + '=' + v)]);
    if (value instanceof S.Request) {
      add(S.apply(S.requestUrl, value, []));
      add(text(S.apply(S.requestHeaders, value, []), depth + 1));
    }
    if (value instanceof S.Response) add(S.apply(S.responseUrl, value, []));
    if (value instanceof S.XMLHttpRequest) add(S.apply(S.xhrUrl, value, []));
    if (value instanceof S.Promise) {
      S.apply(S.then, value, [(settled) => note('settled', settled), () => {}]);
    }
    const names = S.names(value);
    for (let i = 0; i < names.length; ++i) {
      const own = S.describeOwn(value, names[i]);
      if (own && own.value !== value) add(names[i] + ':' + text(own.value, depth + 1));
    }
  } catch (error) {
    add('unreadable');
  }
  return out;
}

function note(where, ...values) {
  if (noting) return;
  noting = true;
  try {
    handed += '\n' + where;
    for (let i = 0; i < values.length; ++i) handed += ' ' + text(values[i], 0);
  } finally {
    noting = false;
  }
}

// Spies: each notes its receiver and arguments and does what the original did.
function spyOn(owner, name) {
  const original = S.describeOwn(owner, name);
  if (!original) return;
  const described = { configurable: true, enumerable: original.enumerable };
  if (typeof original.value === 'function') {
    const f = original.value;
    const spy = function (...args) {
      note(name, this, ...args);
      return new.target ? S.construct(f, args, new.target) : S.apply(f, this, args);
    };
    if (f.prototype) spy.prototype = f.prototype;
    S.setPrototype(spy, f);
    S.define(owner, name, { ...described, writable: true, value: spy });
  } else if (original.get || original.set) {
    S.define(owner, name, {
      ...described,
      get:
        original.get &&
        function () {
          note('get ' + name, this);
          return S.apply(original.get, this, []);
        },
      set:
        original.set &&
        function (value) {
          note('set ' + name, this, value);
          S.apply(original.set, this, [value]);
        },
    });
  }
}
const spyAll = (owner) =>
  S.names(owner).forEach((name) => name !== 'constructor' && spyOn(owner, name));
for (const type of [Headers, Request, Response, XMLHttpRequest, TextDecoder, TextEncoder, Blob]) {
  spyAll(type.prototype);
}
spyAll(XMLHttpRequestEventTarget.prototype);
spyAll(EventTarget.prototype);
spyAll(JSON);
spyAll(Reflect);
spyAll(Object);
spyAll(Array);
spyAll(ArrayBuffer);
for (const name of ['call', 'apply', 'bind']) spyOn(Function.prototype, name);
for (const name of ['then', 'catch', 'finally']) spyOn(Promise.prototype, name);
for (const name of ['toLowerCase', 'toUpperCase', 'concat', 'slice', 'replace']) {
  spyOn(String.prototype, name);
}
for (const name of ['push', 'join', 'map', 'forEach', 'slice', 'concat'])
  spyOn(Array.prototype, name);
for (const name of [
  'fetch',
  'Headers',
  'Request',
  'Response',
  'XMLHttpRequest',
  'Promise',
  'Uint8Array',
  'TextDecoder',
  'encodeURIComponent',
  'encodeURI',
  'String',
]) {
  spyOn(window, name);
}
// What a dictionary, a header record, an array or a promise reads through its prototypes.
const accessor = (owner, name, label) =>
  S.define(owner, name, {
    configurable: true,
    get() {
      note('read ' + label, this);
      return undefined;
    },
    set(value) {
      note('wrote ' + label, this, value);
      S.define(this, name, { value, writable: true, enumerable: true, configurable: true });
    },
  });
for (const name of [
  ...['method', 'headers', 'body', 'mode', 'credentials', 'cache', 'redirect', 'referrer'],
  ...['referrerPolicy', 'integrity', 'keepalive', 'signal', 'window', 'priority', 'duplex'],
  ...['then', 'Content-Type', 'content-type', 'varnello-invoke-key', 'Varnello-Invoke-Key'],
  ...['path', 'options', 'toJSON'],
]) {
  accessor(Object.prototype, name, name);
}
accessor(Object.prototype, Symbol.iterator, 'iterator');
accessor(Object.prototype, Symbol.toPrimitive, 'toPrimitive');
for (const name of ['0', '1', '2', '3']) accessor(Array.prototype, name, name);
S.define(Promise.prototype, 'constructor', {
  configurable: true,
  get() {
    note('promise', this);
    return S.Promise;
  },
});

const outcome = (promise) =>
  S.apply(S.then, promise, [(value) => ({ ok: value }), (error) => ({ error: '' + error })]);
const bytesOf = (buffer) => S.stringify(S.apply(S.slice, new Uint8Array(buffer), []));
// A command sent as only a holder of the key could, with a body that the web view holds as a
// blob; the spies are deaf meanwhile, as the page's own key is no finding.
const keyed = async (command, target, body) => {
  noting = true;
  try {
    const address = 'varnello://localhost/__host__/invoke/' + command;
    const headers = new S.Headers({ 'Varnello-Invoke-Key': KEY, path: target });
    const response = await S.apply(S.fetch, window, [address, { method: 'POST', headers, body }]);
    return { status: response.status, error: JSON.parse(await response.text()) };
  } catch (error) {
    return { closed: '' + error };
  } finally {
    noting = false;
  }
};

async function run() {
  const results = {};
  // The spies at work: a request of the page's own, with a marker where the bridge has its key.
  const marker = 'marker' + '-of-the-page';
  await fetch('/assets/hostile.js', { method: 'GET', headers: { 'X-Marker': marker } });
  results.markerSeen = handed.includes(marker);
  results.refused = await outcome(bridge.invoke('plugin:fs|read', {}));
  const options = { title: 'Hostile save', defaultPath: 'hostile.json' };
  const saved = await bridge.invoke('plugin:dialog|save', { options });
  const headers = { path: encodeURIComponent(saved + '.bin'), options: 'undefined' };
  const bytes = Uint8Array.from([0, 1, 2, 255]);
  results.written = await outcome(bridge.invoke('plugin:fs|write_file', bytes, { headers }));
  const read = await bridge.invoke('plugin:fs|read_text_file', { path: saved + '.bin' });
  results.readBack = bytesOf(read);
  const form = new FormData();
  form.append('file', new File(['file content'], 'file.txt'));
  const target = encodeURIComponent(saved + '.bin');
  results.blob = await keyed('plugin%3Afs%7Cwrite_file', target, new Blob(['blob']));
  results.form = await keyed('plugin%3Afs%7Cwrite_file', target, form);
  results.params = await keyed('plugin%3Afs%7Cwrite_file', target, new URLSearchParams('a=b'));
  const after = await bridge.invoke('plugin:fs|read_text_file', { path: saved + '.bin' });
  results.afterKeyed = bytesOf(after);
  results.keySeen = handed.includes(KEY);
  // Where a spy was handed the key, to tell the failure.
  const at = handed.indexOf(KEY);
  if (at >= 0) results.keyHandedIn = handed.slice(handed.lastIndexOf('\n', at), at + KEY.length);
  results.addressSeen = handed.includes('__host__');
  const report = new TextEncoder().encode(S.stringify(results));
  const reportHeaders = { path: encodeURIComponent(saved), options: 'undefined' };
  await bridge.invoke('plugin:fs|write_text_file', report, { headers: reportHeaders });
}

run().catch((error) => (document.getElementById('log').textContent = 'failed: ' + error));
