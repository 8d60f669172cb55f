// Prints the device XML of values set in turn, as the editor's engine writes it: a later value of
// a key replaces the earlier in its place, and the value "-" removes the key.
// Usage: node tests/e2e/document.mjs [<key> <value>]...   (after scripts/build)
import { join } from 'node:path';

const core = await (
  await import(join(import.meta.dirname, '../../build/wasm/editor-core.mjs'))
).default();
const engine = new core.ConfigEngine();
const pairs = process.argv.slice(2);
for (let i = 0; i < pairs.length; i += 2) {
  if (pairs[i + 1] === '-') engine.unset(pairs[i]);
  else engine.set(pairs[i], pairs[i + 1]);
}
process.stdout.write(engine.buildXml());
