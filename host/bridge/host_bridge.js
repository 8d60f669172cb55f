// The page's only way to the host. Each command is one POST on the page's own origin, to the
// invoke address followed by the encoded identifier: named arguments as JSON, bytes raw with the
// call's headers beside them. The host writes the run's key, the key's header and the address into
// this text when it adds the script to a document. They stay in this closure: what the bridge
// calls is taken here, before any script of the page runs, and called through Reflect.apply, so a
// page that later replaces a global or a prototype's member, or puts getters on a prototype, is
// never handed the key, the address or the request that carries them. The request is an
// XMLHttpRequest: a fetch's promise would hand its Response, with the address in it, to a `then`
// getter on Object.prototype as it settles.
(function () {
  const key = '__VARNELLO_RUN_KEY__';
  const keyHeader = '__VARNELLO_INVOKE_KEY_HEADER__';
  const endpoint = '__VARNELLO_INVOKE_ADDRESS__';
  const apply = Reflect.apply;
  const member = (type, name) => Object.getOwnPropertyDescriptor(type.prototype, name);
  const Request = XMLHttpRequest;
  const open = member(Request, 'open').value;
  const setHeader = member(Request, 'setRequestHeader').value;
  const send = member(Request, 'send').value;
  const setResponseType = member(Request, 'responseType').set;
  const status = member(Request, 'status').get;
  const response = member(Request, 'response').get;
  const responseHeader = member(Request, 'getResponseHeader').value;
  const listen = member(EventTarget, 'addEventListener').value;
  const decode = member(TextDecoder, 'decode').value;
  const lowerCase = member(String, 'toLowerCase').value;
  const { Promise, TypeError, Uint8Array, ArrayBuffer, TextDecoder: Decoder } = window;
  const { stringify, parse } = JSON;
  const { from } = Array;
  const { keys } = Object;
  const { isView } = ArrayBuffer;
  const bufferLength = member(ArrayBuffer, 'byteLength').get;
  const viewLength = member(Object.getPrototypeOf(Uint8Array), 'byteLength').get;
  const encode = encodeURIComponent;
  const decoder = new Decoder();
  const jsonType = 'application/json';
  const bytesType = 'application/octet-stream';
  const call = (f, self, ...args) => apply(f, self, args);

  // The web view keeps a copy of every body in the host's process until its command is answered,
  // outside the host's byte budget: bodies larger than this go one at a time, so that those
  // copies are never more than one large body. The line is a chain of records without a
  // prototype, which no page script's setter or getter reaches.
  const largeBody = 1 << 20;
  const line = { __proto__: null, busy: false, first: null, last: null };
  const sendInTurn = function (start) {
    if (!line.busy) {
      line.busy = true;
      start();
      return;
    }
    const entry = { __proto__: null, start: start, next: null };
    if (line.last) line.last.next = entry;
    else line.first = entry;
    line.last = entry;
  };
  // A body's bytes; a view whose length cannot be read (a DataView) counts as large.
  const sizeOf = function (body) {
    if (typeof body === 'string') return body.length;
    try {
      return isView(body) ? call(viewLength, body) : call(bufferLength, body);
    } catch (error) {
      return largeBody + 1;
    }
  };
  const turnEnded = function () {
    const entry = line.first;
    if (!entry) {
      line.busy = false;
      return;
    }
    line.first = entry.next;
    if (!line.first) line.last = null;
    entry.start();
  };

  // Byte arrays inside named arguments travel as arrays of numbers.
  const bytesAsNumbers = function (name, value) {
    if (!isView(value)) return value;
    return from(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
  };
  // The caller's headers, but for the two that the bridge sets itself.
  const setCallerHeaders = function (request, given) {
    if (!given) return;
    const names = keys(given);
    for (let i = 0; i < names.length; ++i) {
      const name = names[i];
      const lower = call(lowerCase, '' + name);
      if (lower !== keyHeader && lower !== 'content-type')
        call(setHeader, request, name, '' + given[name]);
    }
  };
  const answerOf = function (request) {
    const code = call(status, request);
    if (code === 0) throw new TypeError('the host closed the command without an answer');
    const bytes = call(response, request);
    if (code === 200 && call(responseHeader, request, 'Content-Type') === bytesType) return bytes;
    const value = parse(call(decode, decoder, bytes));
    if (code !== 200) throw value;
    return value;
  };
  // Answers with the parsed JSON value, or an ArrayBuffer for raw bytes; fails with the error text.
  const invoke = function (command, args = {}, options = {}) {
    return new Promise(function (resolve, reject) {
      const raw = args instanceof ArrayBuffer || isView(args);
      const body = raw ? args : stringify(args, bytesAsNumbers);
      const request = new Request();
      call(open, request, 'POST', endpoint + encode(command));
      call(setResponseType, request, 'arraybuffer');
      setCallerHeaders(request, options && options.headers);
      call(setHeader, request, 'Content-Type', raw ? bytesType : jsonType);
      call(setHeader, request, keyHeader, key);
      const large = sizeOf(body) > largeBody;
      call(listen, request, 'loadend', function () {
        if (large) turnEnded();
        try {
          resolve(answerOf(request));
        } catch (error) {
          reject(error);
        }
      });
      if (!large) return call(send, request, body);
      sendInTurn(function () {
        try {
          call(send, request, body);
        } catch (error) {
          reject(error);
          turnEnded();
        }
      });
    });
  };
  Object.defineProperty(window, '__HOST_BRIDGE__', { value: Object.freeze({ invoke: invoke }) });
})();
