// The lines of a text as the children of an element, one block each: `shown` holds the lines
// the element shows and is kept equal to them, so an unchanged line is not touched.
export function showLines(element: HTMLElement, shown: string[], text: string): void {
  let count = 0;
  for (let start = 0; start < text.length; count++) {
    const end = text.indexOf('\n', start) + 1 || text.length;
    const line = text.slice(start, end);
    if (count === shown.length) {
      const block = document.createElement('span');
      block.className = 'preview-line';
      block.textContent = line;
      element.appendChild(block);
      shown.push(line);
    } else if (shown[count] !== line) {
      element.children[count].textContent = line;
      shown[count] = line;
    }
    start = end;
  }
  for (; shown.length > count; shown.pop()) element.lastElementChild!.remove();
}
