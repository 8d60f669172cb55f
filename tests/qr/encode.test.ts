import qrcodegen from 'nayuki-qr-code-generator';
import { describe, expect, test, vi } from 'vitest';
import { dataCodewords, smallestVersion } from '../../qr/capacity';
import { QrEcc, type QrSymbol, encodeQr, utf8Bytes } from '../../qr/index';

// Byte-mode capacity at level M of versions 1 to 40, from the standard's capacity table.
const BYTE_CAPACITY_M = [
  14, 26, 42, 62, 84, 106, 122, 152, 180, 213, 251, 287, 331, 362, 412, 450, 504, 560, 624, 666,
  711, 779, 857, 911, 997, 1059, 1125, 1190, 1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989,
  2099, 2213, 2331,
];

const LEVELS = [QrEcc.LOW, QrEcc.MEDIUM, QrEcc.QUARTILE, QrEcc.HIGH];

/** The level's two bits read from the format information beside the top-left finder. */
function formatLevelBits(symbol: QrSymbol): number {
  let bits = 0;
  const positions = [0, 1, 2, 3, 4, 5, 7, 8]
    .map((y) => [8, y])
    .concat([7, 5, 4, 3, 2, 1, 0].map((x) => [x, 8]));
  positions.forEach(([x, y], i) => (bits |= Number(symbol.isDark(x, y)) << i));
  return ((bits ^ 0x5412) >> 13) & 3;
}

describe('utf8Bytes', () => {
  test.each([
    ['a', [0x61]],
    ['é', [0xc3, 0xa9]],
    ['中', [0xe4, 0xb8, 0xad]],
    ['😀', [0xf0, 0x9f, 0x98, 0x80]],
    ['', []],
    ['\ud800', [0xef, 0xbf, 0xbd]],
  ])('encodes %j as its UTF-8 bytes', (text, bytes) => {
    expect(Array.from(utf8Bytes(text))).toEqual(bytes);
  });
});

describe('encodeQr', () => {
  test.each([
    ['an empty text', 21, ''],
    ['14 bytes', 21, 'a'.repeat(14)],
    ['15 bytes', 25, 'a'.repeat(15)],
    ['213 bytes', 57, 'a'.repeat(213)],
    ['214 bytes', 61, 'a'.repeat(214)],
    ['2331 bytes', 177, 'a'.repeat(2331)],
    ['2332 bytes', 0, 'a'.repeat(2332)],
    ['five Chinese characters (15 bytes)', 25, '通道名称一'],
    ['777 Chinese characters (2331 bytes)', 177, '中'.repeat(777)],
    ['778 Chinese characters (2334 bytes)', 0, '中'.repeat(778)],
    ['three emoji and two letters (14 bytes)', 21, '😀😀😀ab'],
    ['three emoji and three letters (15 bytes)', 25, '😀😀😀abc'],
  ])('gives %s a symbol of size %i', (_, size, text) => {
    const symbol = encodeQr(text);
    expect(symbol.size).toBe(size);
    expect(symbol.modules).toHaveLength(size);
    symbol.modules.forEach((row) => expect(row).toHaveLength(size));
  });

  test('leaves the library uncalled for a text that no version holds, and builds one symbol else', () => {
    // The library's constructor adds the error correction once for each symbol that it builds.
    const library = qrcodegen.QrCode.prototype as unknown as {
      addEccAndInterleave(data: number[]): number[];
    };
    const build = vi.spyOn(library, 'addEccAndInterleave');
    try {
      expect(encodeQr('a'.repeat(2332)).size).toBe(0);
      expect(build).not.toHaveBeenCalled();
      expect(encodeQr('a'.repeat(2331)).size).toBe(177);
      expect(build).toHaveBeenCalledOnce();
    } finally {
      build.mockRestore();
    }
  });

  test('keeps the asked level even where a higher one would fit', () => {
    for (const ecc of LEVELS) expect(formatLevelBits(encodeQr('hi', ecc))).toBe(ecc.formatBits);
    expect(formatLevelBits(encodeQr('hi'))).toBe(QrEcc.MEDIUM.formatBits);
  });

  test('gives the same modules for the same text', () => {
    const text = '<VariCfgSec Action="DEVICE_SET">\n  <Ch Name="前门" />\n</VariCfgSec>\n';
    expect(encodeQr(text).modules).toEqual(encodeQr(text).modules);
  });

  test('answers isDark false outside the symbol', () => {
    const symbol = encodeQr('hi');
    expect(symbol.isDark(0, 0)).toBe(true);
    const outside = [-1, 21, 0.5, Number.NaN].flatMap((p) => [
      [p, 0],
      [0, p],
    ]);
    for (const [x, y] of outside) expect(symbol.isDark(x, y)).toBe(false);
    expect(encodeQr('a'.repeat(2332)).isDark(0, 0)).toBe(false);
  });
});

describe('version search', () => {
  test("holds the standard's byte capacity at level M in every version", () => {
    BYTE_CAPACITY_M.forEach((capacity, i) => {
      expect(smallestVersion(capacity, QrEcc.MEDIUM)).toBe(i + 1);
      expect(smallestVersion(capacity + 1, QrEcc.MEDIUM)).toBe(i + 2 <= 40 ? i + 2 : undefined);
    });
  });

  test("counts the library's data codewords at every version and level", () => {
    const library = qrcodegen.QrCode as unknown as {
      getNumDataCodewords(version: number, ecl: qrcodegen.QrCode.Ecc): number;
    };
    const eccs = [
      qrcodegen.QrCode.Ecc.LOW,
      qrcodegen.QrCode.Ecc.MEDIUM,
      qrcodegen.QrCode.Ecc.QUARTILE,
      qrcodegen.QrCode.Ecc.HIGH,
    ];
    for (let version = 1; version <= 40; version++) {
      LEVELS.forEach((ecc, i) => {
        expect(eccs[i].ordinal).toBe(ecc.ordinal);
        expect(eccs[i].formatBits).toBe(ecc.formatBits);
        expect(dataCodewords(version, ecc)).toBe(library.getNumDataCodewords(version, eccs[i]));
      });
    }
  });
});
