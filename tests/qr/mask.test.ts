// The mask choice and the function modules outside the library, held against the library itself:
// its automatic choice, its penalty score and its own map of function modules.
import qrcodegen from 'nayuki-qr-code-generator';
import { describe, expect, test } from 'vitest';
import { smallestVersion } from '../../qr/capacity';
import { QrEcc, type QrSymbol, encodeQr, utf8Bytes } from '../../qr/index';
import { functionModules, sizeOf } from '../../qr/layout';
import { type BitLines, emptyLines, isSet, setBit } from '../../qr/lines';
import { penaltyScore } from '../../qr/penalty';
import { documentOf } from '../support/documents.mjs';

const { QrCode, QrSegment } = qrcodegen;
const LIBRARY_ECC = [QrCode.Ecc.LOW, QrCode.Ecc.MEDIUM, QrCode.Ecc.QUARTILE, QrCode.Ecc.HIGH];
const LEVELS = [QrEcc.LOW, QrEcc.MEDIUM, QrEcc.QUARTILE, QrEcc.HIGH];
const VERSIONS = Array.from({ length: 40 }, (_, i) => i + 1);

/** The parts of the library's symbol that are private to it, reached on an object of its own. */
interface LibraryInternals {
  version: number;
  size: number;
  errorCorrectionLevel: qrcodegen.QrCode.Ecc;
  modules: boolean[][];
  isFunction: boolean[][];
  drawFunctionPatterns(): void;
  getPenaltyScore(): number;
}

function libraryObject(size: number, modules: boolean[][], version = 1): LibraryInternals {
  const object = Object.create(QrCode.prototype) as LibraryInternals;
  const light = () => Array.from({ length: size }, () => Array<boolean>(size).fill(false));
  return Object.assign(object, {
    version,
    size,
    errorCorrectionLevel: QrCode.Ecc.MEDIUM,
    modules,
    isFunction: light(),
  });
}

/** The library's own symbol: one byte segment, versions 1 to 40, automatic mask, level kept. */
function librarySymbol(text: string, ecc: QrEcc): qrcodegen.QrCode {
  const segment = QrSegment.makeBytes(Array.from(utf8Bytes(text)));
  return QrCode.encodeSegments([segment], LIBRARY_ECC[ecc.ordinal], 1, 40, -1, false);
}

/** Rows of the library's symbol as text, "#" dark and "." light. */
function libraryRows(code: qrcodegen.QrCode): string[] {
  return Array.from({ length: code.size }, (_, y) =>
    Array.from({ length: code.size }, (_, x) => (code.getModule(x, y) ? '#' : '.')).join(''),
  );
}

const symbolRows = (symbol: QrSymbol) =>
  symbol.modules.map((row) => row.map((dark) => (dark ? '#' : '.')).join(''));

/** The mask number read from the format information beside the top-left finder. */
function formatMask(symbol: QrSymbol): number {
  const positions = [0, 1, 2, 3, 4, 5, 7, 8]
    .map((y) => [8, y])
    .concat([7, 5, 4, 3, 2, 1, 0].map((x) => [x, 8]));
  let bits = 0;
  positions.forEach(([x, y], i) => (bits |= Number(symbol.isDark(x, y)) << i));
  return ((bits ^ 0x5412) >> 10) & 7;
}

/** A small deterministic generator of numbers in [0, 1), so that every run tests the same texts. */
function randomOf(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

const CHARACTERS = ['a', 'Z', '0', ' ', '\n', '<', '"', '\u0000', '~', 'é', 'ÿ', '中', '通', '😀'];

/** Texts of exactly that many UTF-8 bytes, each of another kind, made from the random source. */
const KINDS: [string, (bytes: number, random: () => number) => string][] = [
  [
    'random ASCII',
    (n, r) => Array.from({ length: n }, () => String.fromCharCode(32 + r() * 95)).join(''),
  ],
  [
    'random characters of one to four bytes',
    (n, r) => {
      let [text, length] = ['', 0];
      while (length < n - 4) {
        const character = CHARACTERS[Math.floor(r() * CHARACTERS.length)];
        [text, length] = [text + character, length + utf8Bytes(character).length];
      }
      return text + 'x'.repeat(n - length);
    },
  ],
  [
    'one character repeated',
    (n, r) => ['a', '0', ' ', '\u0000', '~', '\u007f'][Math.floor(r() * 6)].repeat(n),
  ],
  [
    'a short random piece repeated',
    (n, r) => {
      const piece = KINDS[0][1](1 + Math.floor(r() * 7), r);
      return piece.repeat(Math.ceil(n / piece.length)).slice(0, n);
    },
  ],
  ['a device document', (n) => (n >= 66 ? documentOf(n) : '<a/>'.repeat(n).slice(0, n))],
];

/** Byte lengths that need exactly this version at the level: both ends and some between. */
function lengthsOf(version: number, ecc: QrEcc, random: () => number, between: number): number[] {
  const lengths = Array.from({ length: 3000 }, (_, n) => n).filter(
    (n) => smallestVersion(n, ecc) === version,
  );
  const [low, high] = [lengths[0], lengths[lengths.length - 1]];
  const inside = Array.from(
    { length: between },
    () => low + Math.floor(random() * (high - low + 1)),
  );
  return [low, high, ...inside];
}

/** Texts of each kind at the ends of the version's lengths and at ten lengths between. */
function textsOf(version: number): [kind: string, text: string, length: number][] {
  const random = randomOf(version);
  return KINDS.flatMap(([kind, make]) =>
    lengthsOf(version, QrEcc.MEDIUM, random, 10).map((length): [string, string, number] => [
      kind,
      make(length, random),
      length,
    ]),
  );
}

describe('the mask chosen outside the library', () => {
  test.each(VERSIONS)(
    'is the library automatic choice, module for module, in version %i at level M',
    (version) => {
      for (const [kind, text, length] of textsOf(version)) {
        expect(utf8Bytes(text).length, kind).toBe(length);
        const code = librarySymbol(text, QrEcc.MEDIUM);
        const symbol = encodeQr(text);
        expect(code.version, kind).toBe(version);
        expect(formatMask(symbol), kind).toBe(code.mask);
        expect(symbolRows(symbol), kind).toEqual(libraryRows(code));
      }
    },
  );

  test('is held against every one of the eight masks', () => {
    const chosen = new Set(
      [1, 2, 3].flatMap((v) =>
        textsOf(v).map(([, text]) => librarySymbol(text, QrEcc.MEDIUM).mask),
      ),
    );
    expect([...chosen].sort()).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
  });

  // Texts whose lowest penalty score two masks share: the lower of the two wins.
  test.each([
    ['*U5TLO0GFx`!C9N', [0, 2]],
    [
      "myr#%q;vw]S;qKVWc`0jdfG?Rfr:>EL]=J#4k$xn^r?</l:r=4X'Y?|N%MkkXTzvYiWHXc`%cu2/LJF<H{kK/rXFJ-p`:8KXJkcx",
      [0, 3],
    ],
  ])('takes the lower mask of a tie for %s', (text, tied) => {
    const segment = QrSegment.makeBytes(Array.from(utf8Bytes(text)));
    const scores = Array.from({ length: 8 }, (_, mask) => {
      const code = QrCode.encodeSegments([segment], QrCode.Ecc.MEDIUM, 1, 40, mask, false);
      return (code as unknown as LibraryInternals).getPenaltyScore();
    });
    const lowest = Math.min(...scores);
    expect(scores.flatMap((score, mask) => (score === lowest ? [mask] : []))).toEqual(tied);
    const symbol = encodeQr(text);
    expect(formatMask(symbol)).toBe(tied[0]);
    expect(symbolRows(symbol)).toEqual(libraryRows(librarySymbol(text, QrEcc.MEDIUM)));
  });

  test.each(LEVELS.map((ecc) => [ecc.ordinal, ecc] as const))(
    'is the library automatic choice at level ordinal %i',
    (_, ecc) => {
      const random = randomOf(100 + ecc.ordinal);
      for (const version of [1, 7, 21, 40]) {
        for (const length of lengthsOf(version, ecc, random, 2)) {
          const text = KINDS[1][1](length, random);
          expect(symbolRows(encodeQr(text, ecc))).toEqual(libraryRows(librarySymbol(text, ecc)));
        }
      }
    },
  );
});

describe('the function modules', () => {
  test.each(VERSIONS)('of version %i are those that the library marks', (version) => {
    const size = sizeOf(version);
    const library = libraryObject(
      size,
      Array.from({ length: size }, () => Array(size).fill(false)),
      version,
    );
    library.drawFunctionPatterns();
    const ours = functionModules(version);
    for (let y = 0; y < size; y++) {
      for (let x = 0; x < size; x++)
        expect(isSet(ours, y, x), `(${x}, ${y})`).toBe(library.isFunction[y][x]);
    }
  });
});

/** The lines of a matrix as rows and as columns. */
function linesOf(modules: boolean[][]): [BitLines, BitLines] {
  const size = modules.length;
  const [rows, columns] = [emptyLines(size), emptyLines(size)];
  modules.forEach((row, y) =>
    row.forEach((dark, x) => {
      if (!dark) return;
      setBit(rows, y, x);
      setBit(columns, x, y);
    }),
  );
  return [rows, columns];
}

/** A matrix whose rows are all the line ("#" dark), light modules filling them up to the size. */
function striped(size: number, line: string, atEnd = false): boolean[][] {
  const row = atEnd ? line.padStart(size, '.') : line.padEnd(size, '.');
  return Array.from({ length: size }, () => Array.from(row, (module) => module === '#'));
}

const transposed = (modules: boolean[][]) =>
  modules.map((row, y) => row.map((_, x) => modules[x][y]));

describe('the penalty score', () => {
  const random = randomOf(7);
  const randomMatrix = (size: number, dark: number) =>
    Array.from({ length: size }, () => Array.from({ length: size }, () => random() < dark));
  // Finder-like lines of module width n, against the border, with short and long light sides.
  const finders = [1, 2, 3, 4].flatMap((n) => {
    const core = ['#', '.', '###', '.', '#'].map((run) => run.repeat(n)).join('');
    return ['', '.', '.'.repeat(4 * n - 1), '.'.repeat(4 * n)].flatMap((side) => [
      side + core + side,
      core + side,
      side + core,
      side + core + '.'.repeat(n) + core,
    ]);
  });
  const cases: [string, boolean[][]][] = [
    ['all light', striped(21, '.')],
    ['all dark', striped(21, '#')],
    [
      'a checkerboard',
      Array.from({ length: 25 }, (_, y) => Array.from({ length: 25 }, (_, x) => (x + y) % 2 === 0)),
    ],
    ...finders.flatMap((line): [string, boolean[][]][] => {
      const size = line.length | 1;
      return [
        [`rows of ${line}`, striped(size, line)],
        [`rows ending ${line}`, striped(size, line, true)],
        [`rows of ${line} repeated`, striped(size * 3, line.repeat(3))],
        [`columns of ${line}`, transposed(striped(size, line))],
        [`columns ending ${line}`, transposed(striped(size, line, true))],
      ];
    }),
    ...[21, 31, 32, 33, 63, 64, 65, 97, 177].flatMap((size) =>
      [0.1, 0.5, 0.9].map((dark): [string, boolean[][]] => [
        `random of ${size} at ${dark}`,
        randomMatrix(size, dark),
      ]),
    ),
  ];

  test.each(cases)("is the library's for %s", (_, modules) => {
    const [rows, columns] = linesOf(modules);
    expect(penaltyScore(rows, columns)).toBe(
      libraryObject(modules.length, modules).getPenaltyScore(),
    );
  });
});
