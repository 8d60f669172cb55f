// A drop-down list of the body's data-count options, "Option 1" and on; with a data-label other
// than 0, each label is that many characters long: an override to right-to-left, a letter under
// 1,600 combining marks, then right-to-left words. The element takes its colour once the options
// are in.
const { count, label } = document.body.dataset;
const start = `\u202eש${'\u0301'.repeat(1600)} `;
const long = Number(label) ? `${start}${'שלום עולם '.repeat(Number(label) / 10)}` : '';
const list = document.getElementById('list');
list.append(
  ...Array.from(
    { length: Number(count) },
    (_, i) => new Option(long ? `${i + 1} ${long}`.slice(0, Number(label)) : `Option ${i + 1}`),
  ),
);
list.classList.add('filled');
