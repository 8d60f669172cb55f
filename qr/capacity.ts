import type { QrEcc } from './ecc';

/**
 * Data codewords of versions 1 to 40 (one row a version) at the levels LOW, MEDIUM, QUARTILE and
 * HIGH: the version's total codewords less the error-correction codewords of its blocks.
 */
const DATA_CODEWORDS: readonly (readonly [number, number, number, number])[] = [
  [19, 16, 13, 9],
  [34, 28, 22, 16],
  [55, 44, 34, 26],
  [80, 64, 48, 36],
  [108, 86, 62, 46],
  [136, 108, 76, 60],
  [156, 124, 88, 66],
  [194, 154, 110, 86],
  [232, 182, 132, 100],
  [274, 216, 154, 122],
  [324, 254, 180, 140],
  [370, 290, 206, 158],
  [428, 334, 244, 180],
  [461, 365, 261, 197],
  [523, 415, 295, 223],
  [589, 453, 325, 253],
  [647, 507, 367, 283],
  [721, 563, 397, 313],
  [795, 627, 445, 341],
  [861, 669, 485, 385],
  [932, 714, 512, 406],
  [1006, 782, 568, 442],
  [1094, 860, 614, 464],
  [1174, 914, 664, 514],
  [1276, 1000, 718, 538],
  [1370, 1062, 754, 596],
  [1468, 1128, 808, 628],
  [1531, 1193, 871, 661],
  [1631, 1267, 911, 701],
  [1735, 1373, 985, 745],
  [1843, 1455, 1033, 793],
  [1955, 1541, 1115, 845],
  [2071, 1631, 1171, 901],
  [2191, 1725, 1231, 961],
  [2306, 1812, 1286, 986],
  [2434, 1914, 1354, 1054],
  [2566, 1992, 1426, 1096],
  [2702, 2102, 1502, 1142],
  [2812, 2216, 1582, 1222],
  [2956, 2334, 1666, 1276],
];

/** Data codewords of a version (1 to 40) at a level. */
export function dataCodewords(version: number, ecc: QrEcc): number {
  return DATA_CODEWORDS[version - 1][ecc.ordinal];
}

/** Width in bits of the character count field of a byte segment in a version. */
export function byteCountBits(version: number): number {
  return version < 10 ? 8 : 16;
}

/**
 * The smallest version from 1 to 40 whose data codewords at the level hold one byte segment of
 * that many bytes (mode indicator, character count, 8 bits a byte), or undefined when none does.
 */
export function smallestVersion(byteCount: number, ecc: QrEcc): number | undefined {
  for (let version = 1; version <= DATA_CODEWORDS.length; version++) {
    const bits = 4 + byteCountBits(version) + 8 * byteCount;
    if (bits <= 8 * dataCodewords(version, ecc)) return version;
  }
  return undefined;
}
