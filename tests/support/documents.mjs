// Device documents of chosen lengths for QR Code tests and benchmarks.

const utf8Length = (/** @type {string} */ text) => new TextEncoder().encode(text).length;

/**
 * An XML-like device document of exactly that many UTF-8 bytes (66 or more): channel elements
 * with Chinese names, padded with one ASCII attribute.
 * @param {number} byteCount
 * @returns {string}
 */
export function documentOf(byteCount) {
  const head = '<VariCfgSec Action="DEVICE_SET">\n';
  const tail = '</VariCfgSec>\n';
  const pad = (/** @type {number} */ width) => `  <Pad Value="${'x'.repeat(width)}" />\n`;
  let body = '';
  for (let i = 0; ; i++) {
    const line = `  <Channel Index="${i}" Name="通道${i}前门摄像头" Enable="1" />\n`;
    if (utf8Length(head + body + line + pad(0) + tail) > byteCount) break;
    body += line;
  }
  return head + body + pad(byteCount - utf8Length(head + body + pad(0) + tail)) + tail;
}
