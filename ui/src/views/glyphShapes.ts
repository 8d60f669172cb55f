// Line glyphs on a 24 × 24 grid: paths, outlined circles and rectangles, and filled discs.
export type Shape =
  | ['path', string]
  | ['circle', number, number, number]
  | ['rect', number, number, number, number, number]
  | ['disc', number, number, number];

// prettier-ignore
export const iconShapes = {
  search: [['circle', 11, 11, 7], ['path', 'm20 20-3.5-3.5']],
  import: [['path', 'M12 3v12M8 11l4 4 4-4'], ['path', 'M4 17v3h16v-3']],
  export: [['path', 'M12 21V9M8 13l4-4 4 4'], ['path', 'M4 7V4h16v3']],
  info: [['circle', 12, 12, 9], ['path', 'M12 11v5M12 8h.01']],
  reset: [['path', 'M3 12a9 9 0 1 0 3-6.7'], ['path', 'M3 4v5h5']],
  copy: [['rect', 9, 9, 11, 11, 2], ['path', 'M5 15H4a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2h9a2 2 0 0 1 2 2v1']],
  code: [['path', 'm8 8-4 4 4 4M16 8l4 4-4 4']],
  bulb: [['path', 'M9 18h6M10 22h4'], ['path', 'M12 2a7 7 0 0 0-4 12.7V17h8v-2.3A7 7 0 0 0 12 2Z']],
  qr: [['rect', 3, 3, 7, 7, 1], ['rect', 14, 3, 7, 7, 1], ['rect', 3, 14, 7, 7, 1], ['path', 'M14 14h3v3h-3zM20 14v3M17 20h4']],
  trash: [['path', 'M4 7h16M9 7V4h6v3M6 7l1 14h10l1-14']],
  chevron: [['path', 'm6 9 6 6 6-6']],
  close: [['path', 'M18 6 6 18M6 6l12 12']],
  check: [['path', 'm5 13 4 4L19 7']],
  image: [['rect', 3, 3, 18, 18, 2], ['circle', 8.5, 8.5, 1.5], ['path', 'm21 15-5-5L5 21']],
  expand: [['path', 'M8 3H3v5M16 3h5v5M8 21H3v-5M16 21h5v-5']],
} satisfies Record<string, Shape[]>;

export type IconName = keyof typeof iconShapes;

// prettier-ignore
export const ownShapes = {
  sun: [['circle', 12, 12, 4], ['path', 'M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4']],
  monitor: [['rect', 2.5, 5, 19, 12, 2.5], ['path', 'M8 21h8M12 17v4'], ['disc', 8, 11, 1.4], ['path', 'M11 9.5h5M11 12h3']],
  'external-link': [['path', 'M14 4h6v6M20 4l-9 9M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5']],
} satisfies Record<string, Shape[]>;
