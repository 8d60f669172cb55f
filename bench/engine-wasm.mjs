// The engine compiled to WebAssembly, in Node.js: buildXml and formatXml with every control
// stored, and parseXml into a fresh engine of the two documents that `engine_bench
// --documents=DIR` wrote. `node bench/engine-wasm.mjs DIR` prints the median microseconds as JSON.
import { readFileSync } from 'node:fs';
import createCore from '../build/wasm/editor-core.mjs';
import { sampleValue } from './sample-value.mjs';

const dir = process.argv[2];
const core = await createCore();
const schema = JSON.parse(core.mergedSchemaJson());

/** Median microseconds of one call over rounds of at least 2 ms each, after a warm-up of
 * 250 ms: V8 first runs WebAssembly from its baseline compiler and optimizes a function only once
 * it has run for a while, and the page calls these on every edit. */
function median(/** @type {() => void} */ step) {
  for (const start = performance.now(); performance.now() - start < 250;) step();
  const times = [];
  for (let round = 0; round < 31; round++) {
    let calls = 0;
    const start = performance.now();
    do {
      step();
      calls++;
    } while (performance.now() - start < 2);
    times.push(((performance.now() - start) * 1000) / calls);
  }
  return times.sort((a, b) => a - b)[15];
}

const filled = new core.ConfigEngine();
for (const page of schema.pageFields)
  for (const c of page.controls) filled.set(c.key, sampleValue(c));
const xml = filled.buildXml();
const parse = (/** @type {string} */ text) => () => {
  const engine = new core.ConfigEngine();
  engine.parseXml(text);
  engine.delete();
};
const result = {
  controls: filled.dirtyCount(),
  sameExport: xml === readFileSync(`${dir}/exported.xml`, 'utf8'),
  buildXml: median(() => filled.buildXml()),
  formatXml: median(() => core.formatXml(xml)),
  parseExported: median(parse(readFileSync(`${dir}/exported.xml`, 'utf8'))),
  parseLarge: median(parse(readFileSync(`${dir}/large.xml`, 'utf8'))),
};
console.log(JSON.stringify(result));
