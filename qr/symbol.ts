/** A QR Code symbol's modules, without the quiet zone; size 0 is the empty symbol. */
export class QrSymbol {
  /** Modules per side: 4 times the version plus 17 (21 to 177), or 0 for no symbol. */
  readonly size: number;

  /** `modules[y][x]` is true where the module in column x and row y is dark. */
  constructor(readonly modules: readonly (readonly boolean[])[]) {
    this.size = modules.length;
  }

  /** Whether the module in column x and row y is dark; false for any position outside. */
  isDark(x: number, y: number): boolean {
    return this.modules[y]?.[x] === true;
  }
}
