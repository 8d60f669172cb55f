// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { showLines } from '../../ui/src/views/previewLines';

describe('preview lines', () => {
  it.each([
    ['first text', '', 'a\nb\n'],
    ['a line changes', 'a\nb\nc\n', 'a\nB\nc\n'],
    ['lines are added', 'a\n', 'a\nb\nc\n'],
    ['lines are removed', 'a\nb\nc\n', 'a\n'],
    ['no final line feed', 'a\nb\n', 'a\nb'],
    ['everything goes', 'a\nb\n', ''],
  ])('%s', (_, before, after) => {
    const element = document.createElement('code');
    const shown: string[] = [];
    showLines(element, shown, before);
    const blocks = [...element.children];
    showLines(element, shown, after);
    expect(element.textContent).toBe(after);
    const lines = after.split(/(?<=\n)/).filter((line) => line !== '');
    expect(shown).toEqual(lines);
    expect([...element.children].map((block) => block.textContent)).toEqual(lines);
    // A line that kept its place and text keeps its block.
    before.split(/(?<=\n)/).forEach((line, i) => {
      if (line === lines[i]) expect(element.children[i]).toBe(blocks[i]);
    });
  });
});
