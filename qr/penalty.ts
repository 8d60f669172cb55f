import { type BitLines, bitCount } from './lines';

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
 * Penalties of line j, walked from run to run: a run of n ≥ 5 modules of one colour scores
 * RUN + n − 5, and a finder-like pattern FINDER, found as the library finds it. It keeps the
 * lengths of the last seven runs, light and dark by turns from a light run (of length 0 when the
 * line starts dark) to a light run (0 when it ends dark); the first and the last light run are
 * longer by the size, for the light border around the symbol.
 */
function linePenalty({ size, stride, words }: BitLines, j: number): number {
  let score = 0;
  // h0 is the latest run, h6 the oldest; 0 where there was none yet.
  let h0 = 0;
  let h1 = 0;
  let h2 = 0;
  let h3 = 0;
  let h4 = 0;
  let h5 = 0;
  let h6 = 0;
  let start = 0;
  let dark = false;
  let carry = 0;
  // One word past the line, so that a dark run up to the end of a full word also ends.
  for (let k = 0; k <= stride; k++) {
    const word = k < stride ? words[j * stride + k] : 0;
    // Bit i is set where module i differs from module i − 1, light before the line.
    let changes = word ^ ((word << 1) | carry);
    carry = word >>> 31;
    while (changes !== 0) {
      const lowest = changes & -changes;
      changes ^= lowest;
      const end = (k << 5) + 31 - Math.clz32(lowest);
      const length = end - start;
      if (length >= 5) score += RUN + length - 5;
      h6 = h5;
      h5 = h4;
      h4 = h3;
      h3 = h2;
      h2 = h1;
      h1 = h0;
      h0 = start === 0 && !dark ? length + size : length;
      if (!dark) score += FINDER * finderCount(h0, h1, h2, h3, h4, h5, h6);
      dark = !dark;
      start = end;
    }
  }
  // The last run is light: a change at the size ended a dark one.
  const length = size - start;
  if (length >= 5) score += RUN + length - 5;
  const border = start === 0 ? 2 * size : size;
  return score + FINDER * finderCount(length + border, h0, h1, h2, h3, h4, h5);
}

/**
 * Finder-like patterns that end with the light run h0: dark, light, dark, light, dark runs of
 * n, n, 3n, n, n between light runs h6 and h0, one of them at least 4n long and the other at
 * least n; 2 when both are at least 4n.
 */
function finderCount(
  h0: number,
  h1: number,
  h2: number,
  h3: number,
  h4: number,
  h5: number,
  h6: number,
): number {
  const n = h1;
  if (n === 0 || h2 !== n || h3 !== 3 * n || h4 !== n || h5 !== n) return 0;
  return (h0 >= 4 * n && h6 >= n ? 1 : 0) + (h6 >= 4 * n && h0 >= n ? 1 : 0);
}

/** BLOCK for each 2 × 2 square of modules of one colour, squares overlapping. */
function blockPenalty({ size, stride, words }: BitLines): number {
  // Squares start at columns 0 to size − 2.
  const lastWord = (1 << ((size - 1) & 31)) - 1;
  let squares = 0;
  for (let y = 0; y + 1 < size; y++) {
    for (let k = 0; k < stride; k++) {
      const top = words[y * stride + k];
      const bottom = words[(y + 1) * stride + k];
      const more = k + 1 < stride;
      const topRight = (top >>> 1) | (more ? words[y * stride + k + 1] << 31 : 0);
      const bottomRight = (bottom >>> 1) | (more ? words[(y + 1) * stride + k + 1] << 31 : 0);
      let same = ~(top ^ bottom) & ~(top ^ topRight) & ~(topRight ^ bottomRight);
      if (!more) same &= lastWord;
      squares += bitCount(same);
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
