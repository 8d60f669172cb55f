import { describe, expect, test } from 'vitest';
import { QUIET_ZONE, QrSymbol, type QrSurface, drawQr, qrCanvasSize } from '../../qr/index';

type Call =
  | [fillStyle: string, x: number, y: number, width: number, height: number]
  | ['path', x: number, y: number, width: number, height: number]
  | ['begin' | 'fill', fillStyle: string];

/**
 * A surface whose context records every fill with the fill colour then in force, and every
 * rectangle added to a path.
 */
function recordingSurface(): QrSurface & { calls: Call[] } {
  const calls: Call[] = [];
  const pen = {
    fillStyle: '',
    fillRect(x: number, y: number, width: number, height: number) {
      calls.push([pen.fillStyle, x, y, width, height]);
    },
    beginPath: () => void calls.push(['begin', pen.fillStyle]),
    rect: (x: number, y: number, width: number, height: number) =>
      void calls.push(['path', x, y, width, height]),
    fill: () => void calls.push(['fill', pen.fillStyle]),
  };
  return { width: 0, height: 0, calls, getContext: () => pen };
}

/** A symbol from rows of text, "#" dark and "." light. */
function symbolOf(...rows: string[]): QrSymbol {
  return new QrSymbol(rows.map((row) => Array.from(row, (cell) => cell === '#')));
}

const empty = new QrSymbol([]);
const sized = (size: number) => new QrSymbol(Array.from({ length: size }, () => []));

describe('qrCanvasSize', () => {
  test.each([
    ['an empty symbol in the dialog', 0, 320, 1200, 320],
    ['version 1 in the dialog', 21, 320, 1200, 320],
    ['version 1 in bright mode', 21, 900, 1600, 900],
    ['45 modules in the dialog', 45, 320, 1200, 320],
    ['49 modules in the dialog', 49, 320, 1200, 342],
    ['141 modules in bright mode', 141, 900, 1600, 900],
    ['145 modules in bright mode', 145, 900, 1600, 918],
    ['version 40 in the dialog', 177, 320, 1200, 1110],
    ['version 40 in bright mode', 177, 900, 1600, 1110],
    ['version 40 under a lower maximum', 177, 320, 1000, 1000],
    ['a minimum above the maximum', 21, 400, 300, 300],
  ])('gives %s six pixels a module within the bounds', (_, size, min, max, side) => {
    expect(qrCanvasSize(sized(size), min, max)).toBe(side);
  });
});

describe('drawQr', () => {
  // Rows "#.##", "....", "####" and ".#.#": their runs as column, row and width.
  const symbol = symbolOf('#.##', '....', '####', '.#.#');
  const runs = [
    [0, 0, 1],
    [2, 0, 2],
    [0, 2, 4],
    [1, 3, 1],
    [3, 3, 1],
  ];
  /** Each run's rectangle at the scale, offset by the quiet zone. */
  const rectangles = (scale: number) =>
    runs.map(([x, y, width]) => [
      (x + QUIET_ZONE) * scale,
      (y + QUIET_ZONE) * scale,
      width * scale,
      scale,
    ]);

  test('fills each run of dark modules as one rectangle at a fractional scale', () => {
    const surface = recordingSurface();
    expect(drawQr(surface, symbol, '#0b1220', '#ffffff', 320)).toBe(4);
    expect([surface.width, surface.height]).toEqual([320, 320]);
    expect(surface.calls).toEqual([
      ['#ffffff', 0, 0, 320, 320],
      ...rectangles(320 / (4 + 2 * QUIET_ZONE)).map((r) => ['#0b1220', ...r]),
    ]);
  });

  test('fills the runs together as one path at a whole number of pixels a module', () => {
    const surface = recordingSurface();
    expect(drawQr(surface, symbol, '#0b1220', '#ffffff', 120)).toBe(4);
    expect(surface.calls).toEqual([
      ['#ffffff', 0, 0, 120, 120],
      ['begin', '#0b1220'],
      ...rectangles(10).map((r) => ['path', ...r]),
      ['fill', '#0b1220'],
    ]);
  });

  test('leaves an empty symbol a light square of the side', () => {
    const surface = recordingSurface();
    expect(drawQr(surface, empty, '#000000', '#ffffff', 48)).toBe(0);
    expect([surface.width, surface.height]).toEqual([48, 48]);
    expect(surface.calls).toEqual([['#ffffff', 0, 0, 48, 48]]);
  });

  test('draws on a side of 320 pixels by default', () => {
    const surface = recordingSurface();
    drawQr(surface, symbolOf('#'), '#000000', '#ffffff');
    expect(surface.calls).toEqual([
      ['#ffffff', 0, 0, 320, 320],
      ['#000000', (320 / 9) * 4, (320 / 9) * 4, 320 / 9, 320 / 9],
    ]);
  });

  test('reports nothing drawn when the surface has no 2D context', () => {
    const surface = { width: 0, height: 0, getContext: () => null };
    expect(drawQr(surface, symbolOf('#'), '#000000', '#ffffff', 100)).toBe(0);
    expect([surface.width, surface.height]).toEqual([100, 100]);
  });
});
