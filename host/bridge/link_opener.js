// Sends clicks on links that would open a new window (or Ctrl/Shift-clicks on any link) to the
// system's default handler, for web, mail and telephone addresses only.
(function () {
  const schemes = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.composedPath().find(function (node) {
      return typeof node.nodeName === 'string' && node.nodeName.toUpperCase() === 'A';
    });
    if (!link) return;
    const base = document.querySelector('base[target]');
    const target = link.hasAttribute('target')
      ? link.getAttribute('target')
      : base ? base.getAttribute('target') : null;
    if (!link.href || (target !== '_blank' && !event.ctrlKey && !event.shiftKey)) return;
    let address;
    try {
      address = new URL(link.href);
    } catch (error) {
      return;
    }
    if (!schemes.includes(address.protocol)) return;
    event.preventDefault();
    window.__HOST_BRIDGE__.invoke('plugin:opener|open_url', { url: link.href }).catch(function () {});
  });
})();
