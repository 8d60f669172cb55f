/**
 * A square of modules as bit lines, 1 for dark: bit i of line j is bit (i & 31) of
 * `words[wordOf(lines, j, i)]`. Each line takes `width` words and is preceded by a zero word,
 * and one more follows the last line, so that the modules just before and after any line read as
 * light, as does every bit at and beyond `size` in a line.
 */
export interface BitLines {
  readonly size: number;
  readonly width: number;
  /** Words from the start of one line to the next: the width and the zero word between. */
  readonly stride: number;
  readonly words: Int32Array;
}

/** An all-light square of size × size modules. */
export function emptyLines(size: number): BitLines {
  const width = (size + 31) >> 5;
  const stride = width + 1;
  return { size, width, stride, words: new Int32Array(size * stride + 1) };
}

/** Index of the first word of line j. */
export const lineStart = (lines: BitLines, j: number): number => j * lines.stride + 1;

/** Index of the word that holds bit i of line j. */
export const wordOf = (lines: BitLines, j: number, i: number): number =>
  lineStart(lines, j) + (i >> 5);

/** Whether bit i of line j is set; false outside the line. */
export function isSet(lines: BitLines, j: number, i: number): boolean {
  if (i < 0 || i >= lines.size) return false;
  return ((lines.words[wordOf(lines, j, i)] >>> (i & 31)) & 1) === 1;
}

/** Sets bit i of line j. */
export function setBit(lines: BitLines, j: number, i: number): void {
  lines.words[wordOf(lines, j, i)] |= 1 << (i & 31);
}

/** Sets bit i of line j to the value. */
export function putBit(lines: BitLines, j: number, i: number, on: boolean): void {
  const at = wordOf(lines, j, i);
  const bit = 1 << (i & 31);
  lines.words[at] = on ? lines.words[at] | bit : lines.words[at] & ~bit;
}

/** The bits of a line's word k that stand for modules inside the line, 0 to limit. */
export function bitsUpTo(k: number, limit: number): number {
  const last = limit - 32 * k;
  if (last >= 31) return -1;
  return last < 0 ? 0 : -1 >>> (31 - last);
}

/** Number of bits set in a 32-bit word. */
export function bitCount(word: number): number {
  let v = word - ((word >>> 1) & 0x55555555);
  v = (v & 0x33333333) + ((v >>> 2) & 0x33333333);
  return Math.imul((v + (v >>> 4)) & 0x0f0f0f0f, 0x01010101) >>> 24;
}
