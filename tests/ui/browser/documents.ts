// Device documents written by the engine itself, for the browser tests.
import { editorCore } from '../../../ui/src/core';
import type { ConfigEngine } from '../../../ui/src/types';

function withEngine<T>(use: (engine: ConfigEngine) => T): T {
  const engine = editorCore.createEngine();
  try {
    return use(engine);
  } finally {
    engine.delete();
  }
}

/** The unformatted XML of these values, stored in this order. */
export function xmlOf(pairs: [string, string][]): string {
  return withEngine((engine) => {
    for (const [key, value] of pairs) engine.set(key, value);
    return engine.buildXml();
  });
}

/** The number of assignments that the reader makes in a text. */
export function assignmentsIn(text: string): number {
  return withEngine((engine) => engine.parseXml(text));
}

export const utf8Length = (text: string) => Buffer.byteLength(text, 'utf8');

// Chinese channel names on every channel.
export const channelNames = Array.from(
  { length: 8 },
  (_, n) => [`__chnname_${n}`, `通道${n + 1}前门摄像头`] as [string, string],
);

/**
 * The values, then a company name filled up with ASCII so that the document has exactly that many
 * UTF-8 bytes (at least the document with a company name of "运输公司").
 */
export function documentOfBytes(byteCount: number, pairs = channelNames): string {
  const company = (fill: number): [string, string] => [
    'strFD_CompanyName',
    `运输公司${'x'.repeat(fill)}`,
  ];
  const base = utf8Length(xmlOf([...pairs, company(0)]));
  return xmlOf([...pairs, company(byteCount - base)]);
}
