// The named line glyphs, and the glyphs that components draw at sizes of their own.
import { iconShapes, ownShapes, type IconName, type Shape } from './glyphShapes';

function ShapeView({ shape }: { shape: Shape }) {
  switch (shape[0]) {
    case 'path':
      return <path d={shape[1]} />;
    case 'circle':
      return <circle cx={shape[1]} cy={shape[2]} r={shape[3]} />;
    case 'disc':
      return <circle cx={shape[1]} cy={shape[2]} r={shape[3]} fill="currentColor" stroke="none" />;
    case 'rect':
      return <rect x={shape[1]} y={shape[2]} width={shape[3]} height={shape[4]} rx={shape[5]} />;
  }
}

function Shapes({ shapes }: { shapes: Shape[] }) {
  return (
    <>
      {shapes.map((shape, i) => (
        <ShapeView key={i} shape={shape} />
      ))}
    </>
  );
}

// A name outside the table draws `info`.
export function SvgIcon({ name }: { name: string }) {
  const shapes: Shape[] = Object.hasOwn(iconShapes, name)
    ? iconShapes[name as IconName]
    : iconShapes.info;
  return (
    <svg
      class="icon"
      viewBox="0 0 24 24"
      width="16"
      height="16"
      fill="none"
      stroke="currentColor"
      stroke-width="1.8"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      <Shapes shapes={shapes} />
    </svg>
  );
}

const allShapes = { ...iconShapes, ...ownShapes };

interface OwnGlyph {
  shape: keyof typeof allShapes;
  size: number;
  stroke: number;
  round?: boolean;
}

// Where components draw a glyph themselves: outside the class `icon`, plain caps and mitred
// joins unless marked round, stroked in the colour of the surrounding text.
export const ownGlyphs = {
  dialogClose: { shape: 'close', size: 15, stroke: 2 },
  qrExpand: { shape: 'expand', size: 11, stroke: 2 },
  brightMode: { shape: 'sun', size: 15, stroke: 1.9 },
  saveImage: { shape: 'image', size: 15, stroke: 1.9 },
  brandMark: { shape: 'monitor', size: 22, stroke: 1.8 },
  aboutLogo: { shape: 'monitor', size: 28, stroke: 1.7 },
  externalLink: { shape: 'external-link', size: 12, stroke: 2 },
  toastCheck: { shape: 'check', size: 15, stroke: 2.2, round: true },
} satisfies Record<string, OwnGlyph>;

export function OwnGlyph({ use }: { use: keyof typeof ownGlyphs }) {
  const glyph: OwnGlyph = ownGlyphs[use];
  const join = glyph.round ? 'round' : 'miter';
  return (
    <svg
      viewBox="0 0 24 24"
      width={glyph.size}
      height={glyph.size}
      fill="none"
      stroke="currentColor"
      stroke-width={glyph.stroke}
      stroke-linecap={glyph.round ? 'round' : 'butt'}
      stroke-linejoin={join}
      aria-hidden="true"
    >
      <Shapes shapes={allShapes[glyph.shape]} />
    </svg>
  );
}
