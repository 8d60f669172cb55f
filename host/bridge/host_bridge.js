// The page's only way to the host. Each command is one POST on the page's own origin, to
// "/__host__/invoke/" followed by the encoded identifier: named arguments as JSON, bytes raw with
// the call's headers beside them. The per-run key stays in this closure; the host writes it into
// this text when it adds the script to a document.
(function () {
  const key = '__VARNELLO_RUN_KEY__';
  const endpoint = '__VARNELLO_INVOKE_ADDRESS__';
  // Byte arrays inside named arguments travel as arrays of numbers.
  const bytesAsNumbers = function (name, value) {
    if (!ArrayBuffer.isView(value)) return value;
    return Array.from(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
  };
  // Answers with the parsed JSON value, or an ArrayBuffer for raw bytes; fails with the error text.
  const invoke = async function (command, args = {}, options = {}) {
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    const headers = new Headers(options && options.headers);
    headers.set('Content-Type', raw ? 'application/octet-stream' : 'application/json');
    headers.set('Varnello-Invoke-Key', key);
    const body = raw ? args : JSON.stringify(args, bytesAsNumbers);
    const response = await fetch(endpoint + encodeURIComponent(command), {
      method: 'POST',
      headers: headers,
      body: body,
    });
    if (!response.ok) throw await response.json();
    if (response.headers.get('Content-Type') === 'application/octet-stream') {
      return response.arrayBuffer();
    }
    return response.json();
  };
  Object.defineProperty(window, '__HOST_BRIDGE__', { value: Object.freeze({ invoke: invoke }) });
})();
