import type { QrEcc } from './ecc';
import { type BitLines, emptyLines, setBit } from './lines';

/** Modules per side of a version (1 to 40). */
export const sizeOf = (version: number): number => version * 4 + 17;

/** Centres of the alignment patterns on either axis of a version, ascending; none in version 1. */
export function alignmentCentres(version: number): number[] {
  if (version === 1) return [];
  const count = Math.floor(version / 7) + 2;
  const step = version === 32 ? 26 : Math.ceil((version * 4 + 4) / (count * 2 - 2)) * 2;
  const centres = [6];
  for (let at = sizeOf(version) - 7; centres.length < count; at -= step) centres.splice(1, 0, at);
  return centres;
}

const functionMaps: BitLines[] = [];

/**
 * The function modules of a version, those that no mask inverts: timing patterns, finders with
 * their separators, alignment patterns, both copies of the format information with its dark
 * module, and from version 7 the version information. The set is symmetric about the diagonal, so
 * the same lines serve as rows and as columns. Made once per version.
 */
export function functionModules(version: number): BitLines {
  const made = functionMaps[version];
  if (made !== undefined) return made;
  const size = sizeOf(version);
  const lines = emptyLines(size);
  const fill = (x0: number, y0: number, width: number, height: number) => {
    for (let y = y0; y < y0 + height; y++)
      for (let x = x0; x < x0 + width; x++) setBit(lines, y, x);
  };
  fill(0, 6, size, 1);
  fill(6, 0, 1, size);
  fill(0, 0, 9, 9);
  fill(size - 8, 0, 8, 9);
  fill(0, size - 8, 9, 8);
  const centres = alignmentCentres(version);
  const last = centres.length - 1;
  centres.forEach((cx, i) =>
    centres.forEach((cy, j) => {
      if (!((i === 0 && j === 0) || (i === 0 && j === last) || (i === last && j === 0))) {
        fill(cx - 2, cy - 2, 5, 5);
      }
    }),
  );
  if (version >= 7) {
    fill(size - 11, 0, 3, 6);
    fill(0, size - 11, 6, 3);
  }
  functionMaps[version] = lines;
  return lines;
}

/** The 15 format bits of a level and mask, with their BCH code and the standard's XOR pattern. */
export function formatBits(ecc: QrEcc, mask: number): number {
  const data = (ecc.formatBits << 3) | mask;
  let rem = data;
  for (let i = 0; i < 10; i++) rem = (rem << 1) ^ ((rem >>> 9) * 0x537);
  return ((data << 10) | rem) ^ 0x5412;
}

/**
 * Calls put with column, row and value of each format module of a symbol of that size: format
 * bit i (0 to 14) beside the top-left finder, then again in the other two corners.
 */
export function forEachFormatModule(
  size: number,
  bits: number,
  put: (x: number, y: number, dark: boolean) => void,
): void {
  const bit = (i: number) => ((bits >>> i) & 1) === 1;
  for (let i = 0; i <= 5; i++) put(8, i, bit(i));
  put(8, 7, bit(6));
  put(8, 8, bit(7));
  put(7, 8, bit(8));
  for (let i = 9; i < 15; i++) put(14 - i, 8, bit(i));
  for (let i = 0; i < 8; i++) put(size - 1 - i, 8, bit(i));
  for (let i = 8; i < 15; i++) put(8, size - 15 + i, bit(i));
}
