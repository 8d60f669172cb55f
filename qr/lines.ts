/**
 * A square of modules as bit lines: bit i of line j is bit (i & 31) of
 * `words[j * stride + (i >> 5)]`, 1 for dark. Bits at and beyond `size` in a line are 0.
 */
export interface BitLines {
  readonly size: number;
  readonly stride: number;
  readonly words: Int32Array;
}

/** Words a line of that many modules takes. */
export const strideOf = (size: number): number => (size + 31) >> 5;

/** An all-light square of size × size modules. */
export function emptyLines(size: number): BitLines {
  const stride = strideOf(size);
  return { size, stride, words: new Int32Array(size * stride) };
}

/** Turns on bit i of line j. */
export function setBit(lines: BitLines, j: number, i: number): void {
  lines.words[j * lines.stride + (i >> 5)] |= 1 << (i & 31);
}

/** Sets bit i of line j to the value. */
export function putBit(lines: BitLines, j: number, i: number, on: boolean): void {
  const at = j * lines.stride + (i >> 5);
  const bit = 1 << (i & 31);
  lines.words[at] = on ? lines.words[at] | bit : lines.words[at] & ~bit;
}

/** Number of bits set in a 32-bit word. */
export function bitCount(word: number): number {
  let v = word - ((word >>> 1) & 0x55555555);
  v = (v & 0x33333333) + ((v >>> 2) & 0x33333333);
  return Math.imul((v + (v >>> 4)) & 0x0f0f0f0f, 0x01010101) >>> 24;
}
