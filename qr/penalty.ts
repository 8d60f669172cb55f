import { type BitLines, bitCount, bitsUpTo, isSet, lineStart } from './lines';

// The standard's penalty weights, as the library applies them.
const RUN = 3;
const BLOCK = 3;
const FINDER = 40;
const BALANCE = 10;

/**
 * The library's penalty score of a symbol given both as rows and as columns: runs and
 * finder-like patterns along every row and column, 2 × 2 blocks of one colour and the balance of
 * dark and light modules.
 */
export function penaltyScore(rows: BitLines, columns: BitLines): number {
  let score = 0;
  for (let j = 0; j < rows.size; j++) score += linePenalty(rows, j) + linePenalty(columns, j);
  return score + blockPenalty(rows) + balancePenalty(rows);
}

/**
 * Penalties of line j, 32 modules at a time. A run of n ≥ 5 modules of one colour scores
 * RUN + n − 5: one for each window of five equal modules in it, and RUN − 1 more for its first.
 * A finder-like pattern scores FINDER, once or twice as the library counts it (finderCount);
 * those of module width 1 are found here, the wider ones, rarer, from the start of their middle
 * dark run (widerFinders). Outside the line every module is light, as the library's light border
 * around the symbol is, which always holds more than the 4 widths a pattern asks for.
 */
function linePenalty(lines: BitLines, j: number): number {
  const { size, width, words } = lines;
  const first = lineStart(lines, j);
  let windows = 0;
  let runs = 0;
  let finders = 0;
  for (let k = 0; k < width; k++) {
    const before = words[first + k - 1];
    const c = words[first + k];
    const after = words[first + k + 1];
    // bN and aN: the modules N places before and after each module of this word.
    const b4 = (c << 4) | (before >>> 28);
    const b3 = (c << 3) | (before >>> 29);
    const b2 = (c << 2) | (before >>> 30);
    const b1 = (c << 1) | (before >>> 31);
    const a1 = (c >>> 1) | (after << 31);
    const a2 = (c >>> 2) | (after << 30);
    const a3 = (c >>> 3) | (after << 29);
    const a4 = (c >>> 4) | (after << 28);
    const a5 = (c >>> 5) | (after << 27);
    const a6 = (c >>> 6) | (after << 26);
    const a7 = (c >>> 7) | (after << 25);
    const a8 = (c >>> 8) | (after << 24);
    const a9 = (c >>> 9) | (after << 23);
    const a10 = (c >>> 10) | (after << 22);
    const five = ~(c ^ a1) & ~(a1 ^ a2) & ~(a2 ^ a3) & ~(a3 ^ a4) & bitsUpTo(k, size - 5);
    // A run starts where the module before differs, and at the start of the line.
    const starts = k === 0 ? (b1 ^ c) | 1 : b1 ^ c;
    windows += bitCount(five);
    runs += bitCount(five & starts);
    // Patterns of width 1 from here, light around: counted for 4 light modules after them, and
    // again for 4 before.
    const core = c & ~a1 & a2 & a3 & a4 & ~a5 & a6 & ~b1 & ~a7;
    if (core !== 0) {
      finders += bitCount(core & ~(a7 | a8 | a9 | a10)) + bitCount(core & ~(b1 | b2 | b3 | b4));
    }
    // The middle run of a wider pattern: six dark modules or more after two light ones.
    let middles = c & a1 & a2 & a3 & a4 & a5 & ~b1 & ~b2;
    while (middles !== 0) {
      const lowest = middles & -middles;
      middles ^= lowest;
      finders += widerFinders(lines, j, 32 * k + 31 - Math.clz32(lowest));
    }
  }
  return windows + (RUN - 1) * runs + FINDER * finders;
}

/**
 * Patterns around a dark run from module x whose length is 3n, n ≥ 2: dark n, light n, that
 * run, light n and dark n, the runs exactly so long, with light modules on both sides.
 */
function widerFinders(lines: BitLines, j: number, x: number): number {
  let end = x;
  while (isSet(lines, j, end)) end++;
  const n = (end - x) / 3;
  if (!Number.isInteger(n)) return 0;
  const uniform = (from: number, to: number, dark: boolean) => {
    for (let i = from; i < to; i++) if (isSet(lines, j, i) !== dark) return false;
    return true;
  };
  const start = x - 2 * n;
  const core =
    !isSet(lines, j, start - 1) &&
    uniform(start, x - n, true) &&
    uniform(x - n, x, false) &&
    uniform(end, end + n, false) &&
    uniform(end + n, end + 2 * n, true) &&
    !isSet(lines, j, end + 2 * n);
  if (!core) return 0;
  const light = (from: number, step: number) => {
    let count = 0;
    while (count < 4 * n && !isSet(lines, j, from + count * step)) count++;
    return count;
  };
  return finderCount(n, light(start - 1, -1), light(end + 2 * n, 1));
}

/**
 * How often the library counts a finder-like pattern of width n between light runs of these
 * lengths: once for one side at least 4n long and the other at least n, twice when both are 4n.
 */
function finderCount(n: number, left: number, right: number): number {
  return (right >= 4 * n && left >= n ? 1 : 0) + (left >= 4 * n && right >= n ? 1 : 0);
}

/** BLOCK for each 2 × 2 square of modules of one colour, squares overlapping. */
function blockPenalty(rows: BitLines): number {
  const { size, width, words } = rows;
  let squares = 0;
  for (let y = 0; y + 1 < size; y++) {
    const top = lineStart(rows, y);
    const bottom = lineStart(rows, y + 1);
    for (let k = 0; k < width; k++) {
      const t = words[top + k];
      const b = words[bottom + k];
      const tNext = (t >>> 1) | (words[top + k + 1] << 31);
      const bNext = (b >>> 1) | (words[bottom + k + 1] << 31);
      // Squares start at columns 0 to size − 2.
      squares += bitCount(~(t ^ b) & ~(t ^ tNext) & ~(tNext ^ bNext) & bitsUpTo(k, size - 2));
    }
  }
  return BLOCK * squares;
}

/** BALANCE × the smallest k ≥ 0 for which the dark share lies within (45 − 5k) % to (55 + 5k) %. */
function balancePenalty({ size, words }: BitLines): number {
  let dark = 0;
  for (const word of words) dark += bitCount(word);
  const total = size * size;
  return BALANCE * (Math.ceil(Math.abs(dark * 20 - total * 10) / total) - 1);
}
