// A device document of exactly BYTES bytes in UTF-8 that the engine reads back and writes again
// unchanged, for the page's Generate QR timing: the sample values of the schema's first controls,
// one text control's value padded to the length. Made by the WebAssembly core.
// `node bench/qr-document.mjs BYTES` prints it; fails when no such document comes out.
import createCore from '../build/wasm/editor-core.mjs';
import { sampleValue } from './sample-value.mjs';

const target = Number(process.argv[2]);
const core = await createCore();
const schema = JSON.parse(core.mergedSchemaJson());
const bytes = (/** @type {string} */ text) => Buffer.byteLength(text, 'utf8');

const engine = new core.ConfigEngine();
/** @type {{ key: string, kind: string } | undefined} */
let padded;
for (const c of schema.pageFields.flatMap((/** @type {any} */ page) => page.controls)) {
  engine.set(c.key, sampleValue(c));
  // Room is kept for the padding to reach the length one byte at a time.
  if (bytes(engine.buildXml()) > target - 16) {
    engine.unset(c.key);
    break;
  }
  if (c.kind === 'text') padded = c;
}
if (!padded) throw new Error('no text control among the stored ones');
let value = sampleValue(padded);
while (bytes(engine.buildXml()) < target) engine.set(padded.key, (value += 'x'));
const document = engine.buildXml();
const reader = new core.ConfigEngine();
reader.parseXml(document);
if (bytes(document) !== target || reader.buildXml() !== document) {
  throw new Error(`no document of ${target} bytes that reads back unchanged`);
}
process.stdout.write(document);
