import type { QrEcc } from './ecc';
import { forEachFormatModule, formatBits } from './layout';
import { type BitLines, bitsUpTo, emptyLines, lineStart, putBit } from './lines';
import { penaltyScore } from './penalty';

/** Whether each of the standard's eight masks inverts the module in column x and row y. */
const INVERTS: readonly ((x: number, y: number) => boolean)[] = [
  (x, y) => (x + y) % 2 === 0,
  (_, y) => y % 2 === 0,
  (x) => x % 3 === 0,
  (x, y) => (x + y) % 3 === 0,
  (x, y) => (Math.floor(x / 3) + Math.floor(y / 2)) % 2 === 0,
  (x, y) => ((x * y) % 2) + ((x * y) % 3) === 0,
  (x, y) => (((x * y) % 2) + ((x * y) % 3)) % 2 === 0,
  (x, y) => (((x + y) % 2) + ((x * y) % 3)) % 2 === 0,
];

// Every mask repeats after 12 lines in either direction.
const PERIOD = 12;
const STRIDE = 6;

/** Each mask's first PERIOD lines, 6 words each (177 modules and more), as rows or as columns. */
function patternLines(asRows: boolean): Int32Array[] {
  return INVERTS.map((inverts) => {
    const words = new Int32Array(PERIOD * STRIDE);
    for (let j = 0; j < PERIOD; j++) {
      for (let i = 0; i < 32 * STRIDE; i++) {
        if (asRows ? inverts(i, j) : inverts(j, i)) words[j * STRIDE + (i >> 5)] |= 1 << (i & 31);
      }
    }
    return words;
  });
}

const ROW_PATTERNS = patternLines(true);
const COLUMN_PATTERNS = patternLines(false);

/** The modules of a symbol as rows (line y, bit x) and as columns (line x, bit y). */
export interface SymbolLines {
  readonly rows: BitLines;
  readonly columns: BitLines;
}

/** A symbol under a known mask, with what is needed to mask it anew. */
export interface MaskedSymbol extends SymbolLines {
  readonly ecc: QrEcc;
  readonly mask: number;
  readonly functionModules: BitLines;
}

/** All-light lines of that many modules a side. */
export function emptySymbolLines(size: number): SymbolLines {
  return { rows: emptyLines(size), columns: emptyLines(size) };
}

/**
 * The same symbol under another mask: every module outside the function modules inverted where
 * exactly one of the two masks inverts it, and the format information of the new mask.
 */
export function remask(symbol: MaskedSymbol, mask: number, into: SymbolLines): void {
  remaskLines(symbol.rows, symbol.functionModules, ROW_PATTERNS, symbol.mask, mask, into.rows);
  remaskLines(
    symbol.columns,
    symbol.functionModules,
    COLUMN_PATTERNS,
    symbol.mask,
    mask,
    into.columns,
  );
  forEachFormatModule(symbol.rows.size, formatBits(symbol.ecc, mask), (x, y, dark) => {
    putBit(into.rows, y, x, dark);
    putBit(into.columns, x, y, dark);
  });
}

function remaskLines(
  lines: BitLines,
  fixed: BitLines,
  patterns: Int32Array[],
  from: number,
  to: number,
  into: BitLines,
): void {
  const { size, width, words } = lines;
  const [a, b] = [patterns[from], patterns[to]];
  for (let j = 0; j < size; j++) {
    const p = (j % PERIOD) * STRIDE;
    const first = lineStart(lines, j);
    for (let k = 0; k < width; k++) {
      const flip = (a[p + k] ^ b[p + k]) & ~fixed.words[first + k] & bitsUpTo(k, size - 1);
      into.words[first + k] = words[first + k] ^ flip;
    }
  }
}

/**
 * The mask that the library chooses automatically for this symbol: the lowest penalty score of
 * the eight masks, each scored with its own format information, the lower mask on a tie.
 */
export function chooseMask(symbol: MaskedSymbol): number {
  const scratch = emptySymbolLines(symbol.rows.size);
  let chosen = 0;
  let lowest = Infinity;
  for (let mask = 0; mask < INVERTS.length; mask++) {
    remask(symbol, mask, scratch);
    const score = penaltyScore(scratch.rows, scratch.columns);
    if (score < lowest) [chosen, lowest] = [mask, score];
  }
  return chosen;
}
