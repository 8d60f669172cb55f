// The WebAssembly core gives the page the same engine as the native build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import createCore from '../../build/wasm/editor-core.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const core = await createCore();
const numericCases = JSON.parse(readFileSync(`${root}tests/engine/numeric_cases.json`, 'utf8'));

// A small deterministic generator, so that a failure can be repeated.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

const schema = JSON.parse(core.mergedSchemaJson());
const controlKeys = schema.pageFields.flatMap((page) => page.controls.map((c) => c.key));
const maskNames = [...new Set(schema.pageFields.flatMap((page) =>
  page.controls.flatMap((c) => (c.maskField ? [c.maskField] : []))))];
const values = ['', '0', '1', '2', '-1', '15', '16', 'abc', 'A&B "7"', '<x>', "it's", '中文',
  '😀🚗', ' 3 ', '0x1F', '1e3', 'a\tb', 'x\ny', ']]>', '<!--', '&amp;lt;', '\u00a0', '１'];
const otherKeys = ['uiAccOffStopRecCh', 'fooBar', 'ucFD_TZAdjust', 'strFD_User', ...maskNames];

function randomStores(count) {
  const pick = generator(7);
  const keys = [...controlKeys, ...otherKeys];
  return Array.from({ length: count }, () =>
    Array.from({ length: 1 + pick(60) }, () => [keys[pick(keys.length)], values[pick(values.length)]]));
}

const allControls = controlKeys.map((key, i) => [key, values[i % values.length]]);
const stores = [[], [['ucFD_TimeZone', '20'], ['strFD_LicensePlate', 'A&B "7"'], ['ucFD_GpsSTFlag', '0']],
  allControls, ...randomStores(40)];

const documents = [
  '',
  'no tags at all',
  readFileSync(`${root}tests/engine/examples.h`, 'utf8'),
  '<?xml version="1.0"?>\n<!-- c --><Config Action="DEVICE_SET">\n  <Unit>\n' +
    '    <stMainStream uiFD_VideoMode="255" foo=\'1\' />\n' +
    '    <stCarInfo strFD_LicensePlate="a&amp;lt;b" Action="x"/>\n  </Wrong>\n' +
    '  <stAIModules ucFD_RunMode="abc"/>\n</Config>\n',
  '<r><x a="1" b="2>3" c="4"/><![CDATA[<y d="5"/>]]><z e=\'中文"😀\'/></r>',
  '<a><!--><b c="1"/>--><d e="2"/><!-- <f g="3"/>',
  ...numericCases.number.map(([text]) => `<VariCfgSec><stMainStream uiFD_VideoMode="${text}" ` +
    `uiFD_VideoFmt="${text}"/><stAIModules ucFD_RunMode="${text}"/></VariCfgSec>`),
];

function wasmWritten(store) {
  const engine = new core.ConfigEngine();
  try {
    for (const [key, value] of store) engine.set(key, value);
    const xml = engine.buildXml();
    return { pairs: engine.snapshot(), xml, formatted: core.formatXml(xml) };
  } finally {
    engine.delete();
  }
}

function wasmRead(text) {
  const engine = new core.ConfigEngine();
  try {
    const count = engine.parseXml(text);
    return { count, pairs: engine.snapshot(), xml: engine.buildXml(), formatted: core.formatXml(text) };
  } finally {
    engine.delete();
  }
}

function nativeAnswers(cases) {
  const oracle = spawnSync(`${root}build/native/tests/engine_oracle`, {
    input: JSON.stringify(cases),
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
  });
  assert.equal(oracle.status, 0, oracle.stderr);
  return JSON.parse(oracle.stdout);
}

test('buildXml and formatXml agree with the native build', () => {
  const native = nativeAnswers({ stores, documents: [] });
  assert.equal(native.stores.length, stores.length);
  stores.forEach((store, i) => assert.deepEqual(wasmWritten(store), native.stores[i], `store ${i}`));
  const written = native.stores.map((answer) => answer.xml).filter((xml) => xml !== '');
  const readBack = nativeAnswers({ documents: written }).documents;
  written.forEach((xml, i) => assert.deepEqual(wasmRead(xml), readBack[i], `written ${i}`));
});

test('parseXml agrees with the native build', () => {
  const native = nativeAnswers({ documents });
  documents.forEach((text, i) => assert.deepEqual(wasmRead(text), native.documents[i], `document ${i}`));
});

test('the numeric table is what Number() gives', () => {
  const expected = (cell) => ({ null: NaN, Infinity: Infinity, '-Infinity': -Infinity, '-0': -0 })[cell] ?? cell;
  for (const [text, cell] of numericCases.number) {
    assert.ok(Object.is(Number(text), expected(cell)), JSON.stringify(text));
  }
  for (const [text, pattern] of numericCases.uint32) assert.equal(Number(text) >>> 0, pattern, text);
});

test('texts cross as UTF-8 and come back unchanged', () => {
  const texts = ['中文车牌 京A·12345', '😀🚗𠀀 beyond the plane', 'mixed ü é ß \u00a0\u3000', '\t\n\r', ''];
  const engine = new core.ConfigEngine();
  try {
    texts.forEach((text, i) => engine.set(`${text}${i}`, text));
    assert.deepEqual(engine.keys(), texts.map((text, i) => `${text}${i}`));
    texts.forEach((text, i) => assert.equal(engine.get(`${text}${i}`), text));
    assert.deepEqual(engine.snapshot(), texts.map((text, i) => [`${text}${i}`, text]));
    engine.clear();
    engine.set('strFD_LicensePlate', texts[1]);
    const reader = new core.ConfigEngine();
    assert.equal(reader.parseXml(engine.buildXml()), 1);
    assert.equal(reader.get('strFD_LicensePlate'), texts[1]);
    reader.delete();
    for (const text of [texts[0], '\ufeff<a b="1"/>', 'a\0b']) assert.equal(core.formatXml(text), text);
  } finally {
    engine.delete();
  }
});

// Lone and paired surrogates, alone and at the start, inside and at the end of a text.
const surrogates = ['\ud800', '\udbff', '\udc00', '\udfff', '\ud83d\ude00', '\ude00\ud83d', '\ud800\ud800'];
// Short texts cross unit by unit, longer ones through the encoder and decoder; 70 units is longer.
const long = 'x'.repeat(70);
const surrogateTexts = surrogates.flatMap((s) =>
  [s, `${s}ab`, `a${s}b`, `ab${s}`, `${s}${long}`, `${long}${s}${long}`, `${long}${s}`]);
// The text as the page's TextEncoder gives it to the core: a lone surrogate becomes U+FFFD.
const wellFormed = (text) =>
  new TextDecoder('utf-8', { ignoreBOM: true }).decode(new TextEncoder().encode(text));
const surrogateStore = (text) => [['strFD_DriverName', text], [text, text], [`k${text}`, 'v']];
const surrogateDocument = (text) =>
  `<VariCfgSec><stBaseInfo strFD_DriverName="${text}" ucFD_TimeZone="${text}${'x'.repeat(9)}"` +
  ` a${text}b='${text}'/></VariCfgSec>\n`;

test('every text crosses as the page encodes it, lone surrogates included', () => {
  const native = nativeAnswers({
    stores: surrogateTexts.map((text) => surrogateStore(wellFormed(text))),
    documents: surrogateTexts.map((text) => wellFormed(surrogateDocument(text))),
  });
  surrogateTexts.forEach((text, i) => {
    const name = JSON.stringify(text);
    const expected = native.stores[i];
    assert.deepEqual(wasmWritten(surrogateStore(text)), expected, `set ${name}`);
    assert.deepEqual(wasmRead(surrogateDocument(text)), native.documents[i], `parseXml ${name}`);
    const stored = new Map(expected.pairs);
    const engine = new core.ConfigEngine();
    try {
      engine.restore(surrogateStore(text));
      assert.deepEqual(engine.snapshot(), expected.pairs, `restore ${name}`);
      assert.deepEqual(engine.keys(), [...stored.keys()], `keys ${name}`);
      for (const key of [text, `k${text}`]) {
        assert.equal(engine.get(key), stored.get(wellFormed(key)), `get ${name}`);
        assert.equal(engine.has(key), true, `has ${name}`);
        engine.unset(key);
        assert.equal(engine.has(wellFormed(key)), false, `unset ${name}`);
      }
      assert.deepEqual(engine.keys(), ['strFD_DriverName'], `unset ${name}`);
    } finally {
      engine.delete();
    }
  });
});

// Texts of every kind side by side, short and long, at both ends of the unit-by-unit copy.
const kinds = ['', 'a', '中文', '😀', '\ufeffbom', 'a\0b', '\ud800', 'x'.repeat(64), 'x'.repeat(65),
  `${'x'.repeat(63)}é`, `${'x'.repeat(64)}é`, 'é'.repeat(40), `${'中'.repeat(30)}😀`, `${long}\udc00`];

test('texts of every kind come back whole from the lists that cross together', () => {
  const pairs = kinds.flatMap((key, i) => kinds.map((value, j) => [`${key}|${i}|${j}`, value]));
  const expected = pairs.map(([key, value]) => [wellFormed(key), wellFormed(value)]);
  const engine = new core.ConfigEngine();
  try {
    engine.restore(pairs);
    assert.deepEqual(engine.snapshot(), expected);
    assert.deepEqual(engine.keys(), expected.map(([key]) => key));
    for (const [key, value] of pairs) assert.equal(engine.get(key), wellFormed(value));
    engine.clear();
    for (const [key, value] of pairs) engine.set(key, value);
    assert.deepEqual(engine.snapshot(), expected);
  } finally {
    engine.delete();
  }
});

test('the store keeps order, copies and tells absent from empty', () => {
  const engine = new core.ConfigEngine();
  try {
    engine.set('a', '1');
    engine.set('b', '');
    engine.set('a', '2');
    assert.deepEqual(engine.snapshot(), [['a', '2'], ['b', '']]);
    assert.equal(engine.has('b'), true);
    assert.equal(engine.has('c'), false);
    assert.equal(engine.get('c'), '');
    const saved = engine.snapshot();
    engine.unset('a');
    engine.set('a', '3');
    assert.deepEqual(engine.keys(), ['b', 'a']);
    engine.restore(saved);
    assert.deepEqual(engine.snapshot(), [['a', '2'], ['b', '']]);
    engine.restore([['x', '1'], ['y', 2], 'z', null]);
    assert.deepEqual(engine.snapshot(), [['x', '1']]);
    engine.restore(undefined);
    assert.equal(engine.dirtyCount(), 0);
    engine.set(7, true);
    assert.equal(engine.has(7), true);
    assert.deepEqual(engine.snapshot(), [['7', 'true']]);
  } finally {
    engine.delete();
  }
});

test('the schema JSON carries every field the page reads', () => {
  assert.equal(schema.source, 'Quorrin V1.81');
  assert.equal(schema.modules.length, 9);
  assert.deepEqual(Object.keys(schema.modules[0]), ['key', 'label', 'labelEn', 'subs']);
  assert.equal(Object.keys(schema.fieldMap).length, 824);
  assert.equal(schema.fieldMap.ucFD_TimeZone, 'stBaseInfo');
  const timeZone = schema.pageFields[0].controls.find((c) => c.key === 'ucFD_TimeZone');
  assert.deepEqual(Object.keys(timeZone),
    ['key', 'label', 'labelEn', 'kind', 'options', 'dv', 'group', 'groupEn', 'optionsEn']);
  assert.deepEqual(timeZone.options[0], { v: '', l: '' });
  const pages = JSON.parse(core.pageListJson());
  assert.equal(pages.length, 45);
  assert.equal(pages[0].id, 'time');
  assert.deepEqual(Object.keys(pages[0]),
    ['moduleKey', 'moduleLabel', 'moduleLabelEn', 'id', 'title', 'titleEn', 'desc', 'controls']);
});
