// Replaces the page's alert and confirmation prompts with native message boxes.
// confirm answers a promise: true only when the box was answered with OK.
(function () {
  const bridge = window.__HOST_BRIDGE__;
  window.alert = function (message) {
    bridge.invoke('plugin:dialog|message', { message: message.toString() }).catch(function () {});
  };
  window.confirm = async function (message) {
    const text = message.toString();
    const answer = await bridge.invoke('plugin:dialog|message', { message: text, buttons: 'OkCancel' });
    return answer === 'Ok';
  };
})();
