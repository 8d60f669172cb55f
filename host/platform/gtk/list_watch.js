// The watch over an open drop-down list, called in a script world of the host's own, so that the
// page's scripts neither see nor change it. Given the number of the list's rows, it settles once
// the list's element (the focused one) leaves the document or has its options changed, and at
// once when the focused element is no drop-down of that many rows; each call first ends the
// watch before it (a count of -1 does only that).
async function watchList(count) {
  globalThis.endListWatch?.();
  const select = document.activeElement;
  // The rows of WebKit's list: an option, a group's label or a separator each.
  const rows = () => select.querySelectorAll('option, optgroup, hr').length;
  if (!(select instanceof HTMLSelectElement) || rows() !== count) return;
  await new Promise((settle) => {
    const page = new MutationObserver(() => select.isConnected || end());
    const options = new MutationObserver(() => end());
    const end = () => {
      page.disconnect();
      options.disconnect();
      globalThis.endListWatch = undefined;
      settle();
    };
    page.observe(document, { childList: true, subtree: true });
    options.observe(select, {
      childList: true,
      subtree: true,
      attributes: true,
      characterData: true,
    });
    globalThis.endListWatch = end;
  });
}
