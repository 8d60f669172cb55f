// The drop-down lists that the list test opens. The document's title tells the test what the
// page saw: "blur <value>" when #zones loses the focus (its value then goes back to Cairo),
// "removed" and "replaced" once a list's element went or its options changed while it was open,
// "log [<changes>]" on the key k (each change as "<id>:<selectedIndex>", since the last k).
const element = (id) => document.getElementById(id);
const zones = element('zones');
const log = [];
for (const select of document.querySelectorAll('select'))
  select.addEventListener('change', () => log.push(`${select.id}:${select.selectedIndex}`));

zones.addEventListener('blur', () => {
  document.title = `blur ${zones.value}`;
  zones.value = 'Cairo';
});

const options = (select, labels) => select.replaceChildren(...labels.map((l) => new Option(l)));
const numbered = (name, count) => Array.from({ length: count }, (_, i) => `${name} ${i + 1}`);
options(element('shrinking'), numbered('row', 30));

// Once its list has opened, the element goes, or its options are replaced by fewer.
const later = (id, change) =>
  element(id).addEventListener('mousedown', () => setTimeout(change, 1500), { once: true });
later('doomed', () => {
  element('doomed').remove();
  document.title = 'removed';
});
later('shrinking', () => {
  options(element('shrinking'), numbered('new', 10));
  document.title = 'replaced';
});

// 20 labels of 1 MiB each: an override to right-to-left, then a letter under 1,600 combining
// marks, then right-to-left words. The element takes a colour of its own once they are in, as
// #away does once the page is ready (the accessibility tree, which would carry the labels whole,
// is not read in that run).
const huge = () => {
  const start = `\u202eש${'\u0301'.repeat(1600)} `;
  const label = (i) => `${i} ${start}${'שלום עולם '.repeat(2 ** 20 / 10)}`.slice(0, 2 ** 20);
  options(
    element('huge'),
    Array.from({ length: 20 }, (_, i) => label(i + 1)),
  );
  element('huge').classList.add('filled');
};

addEventListener('keydown', (event) => {
  if (event.key === 'k') {
    document.title = `log [${log.join(' ')}]`;
    log.length = 0;
  } else if (event.key === 'h') {
    huge();
  }
});
zones.focus();
document.title = 'ready';
element('away').classList.add('ready');
