/**
 * Error-correction level: its ordinal (0 to 3, in the order of the library's levels) and the two
 * bits that stand for it in the standard's format information.
 */
export const QrEcc = {
  LOW: { ordinal: 0, formatBits: 1 },
  MEDIUM: { ordinal: 1, formatBits: 0 },
  QUARTILE: { ordinal: 2, formatBits: 3 },
  HIGH: { ordinal: 3, formatBits: 2 },
} as const;

export type QrEcc = (typeof QrEcc)[keyof typeof QrEcc];
