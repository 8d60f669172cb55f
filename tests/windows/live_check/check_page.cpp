#include "tests/windows/live_check/check_page.h"

namespace varnello::live_check {
namespace {

// Runs in every top document of the page's origin (the host's guard wraps it); each phase of
// the run asks the check which one it is.
constexpr std::string_view kScript = R"js(
const base = 'varnello://localhost/__live-check/';
const ask = (path) => fetch(base + path, { method: 'POST' }).then((answer) => answer.text());
const report = (ok, what) => ask('report?ok=' + (ok ? 1 : 0) + '&what=' + encodeURIComponent(what));
const wait = (ms) => new Promise((done) => setTimeout(done, ms));
const until = async (test, ms) => {
  for (let waited = 0; waited < ms && !test(); waited += 100) await wait(100);
  return test();
};
const activeLanguage = () => {
  const button = document.querySelector('.lang-switch button.active');
  return button ? button.textContent.trim() : '';
};
const readBack = async () => {
  try {
    const bytes = await window.__HOST_BRIDGE__.invoke('plugin:fs|read_text_file', { path: READ_BACK });
    return new TextDecoder().decode(bytes);
  } catch (error) {
    return 'refused: ' + JSON.stringify(error);
  }
};
const frameAnswer = (frame) => new Promise((done) => {
  const heard = (event) => {
    if (event.source !== frame.contentWindow) return;
    window.removeEventListener('message', heard);
    done(event.data);
  };
  window.addEventListener('message', heard);
  setTimeout(() => done({ bridge: 'no answer' }), 10000);
});
const inFrame = async (setUp) => {
  const frame = document.createElement('iframe');
  setUp(frame);
  const answer = frameAnswer(frame);
  document.body.appendChild(frame);
  const data = await answer;
  frame.remove();
  return data;
};
const typed = async (field) => {
  if (!field) return false;
  field.value = '';
  await ask('type?letters=vl');
  return until(() => field.value === 'vl', 3000);
};

const firstLaunch = async () => {
  await report(true, 'the editor shows, in ' + activeLanguage());
  await ask('files');
  await ask('window-frame');
  await report(location.origin === 'varnello://localhost', 'location.origin is ' + location.origin);
  await report(typeof window.__HOST_BRIDGE__ === 'object', 'the bridge is in the top document');
  const own = await inFrame((frame) => { frame.src = base + 'frame.html'; });
  await report(own.bridge === 'undefined', 'no bridge in a frame of the origin: ' + own.bridge);
  // Sandboxed without the same origin: the frame's document has an origin of its own (opaque).
  const foreign = await inFrame((frame) => {
    frame.sandbox = 'allow-scripts';
    frame.src = base + 'foreign.html';
  });
  await report(foreign.bridge === 'undefined', 'no bridge in a frame of another origin: ' + foreign.bridge);
  await report(!String(foreign.command).includes(EXPECTED),
    'a command from a frame of another origin, with the key, is refused: ' + foreign.command);
  const read = await readBack();
  await report(read === EXPECTED, 'a command goes through the channel and back: ' + read);

  await report(document.hasFocus(), 'the page has the keyboard focus after start-up');
  const field = document.querySelector('input');
  if (field) field.focus();
  await report(await typed(field), 'keys typed after start-up reach the page');
  const answered = window.confirm('Varnello live check: this box is answered by the check.');
  const box = await ask('answer-box');
  await report((await answered) === true, 'a message box of the page shows and is answered: ' + box);
  await report(await typed(field), 'keys typed after the message box reach the page');

  const other = document.querySelector('.lang-switch button:not(.active)');
  const chosen = other ? other.textContent.trim() : '';
  if (other) other.click();
  await report(await until(() => activeLanguage() === chosen, 3000), 'the language switched to ' + chosen);
  await ask('language?label=' + encodeURIComponent(chosen));

  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(['varnello']));
  link.download = 'varnello-live-check-download.txt';
  document.body.appendChild(link);
  link.click();
  await wait(3000);
  await report((await ask('downloads?name=' + link.download)) === 'absent', 'a download is not made');
  link.remove();
  await report(!String(window.print).includes('[native code]'),
    "the page's window.print is the host's, which opens no dialog: " + String(window.print));
  location.assign('https://example.com/');
  await wait(3000);
  await report(location.origin === 'varnello://localhost', 'no navigation away from the page');

  // Busy for 10 s: the runtime reports the renderer unresponsive; the check watches the notice.
  window.__liveMark = 'kept';
  const watched = ask('watch-busy');
  await wait(1000);
  const busyUntil = Date.now() + 10000;
  while (Date.now() < busyUntil) { /* a long task, as a large import on a slow machine */ }
  await watched;
  await report(window.__liveMark === 'kept' && field && field.value === 'vl',
    'a page busy for 10 s keeps its document and the value typed: ' + (field ? field.value : 'no field'));
  ask('end-renderer');
};

const afterRenderer = async () => {
  await report(true, 'the editor is shown again after its renderer ended');
  const read = await readBack();
  await report(read === EXPECTED, 'the channel works again: ' + read);
  // The history now holds the document before the renderer ended: the mouse's Back and Forward
  // buttons must not go there.
  window.__liveMark = 'kept';
  await ask('side-buttons');
  await wait(3000);
  await report(window.__liveMark === 'kept', "the mouse's Back and Forward buttons leave the page as it is");
  await ask('done');
};

const afterSideButtons = async () => {
  await report(false, "the mouse's Back and Forward buttons leave the page as it is: it was loaded again");
  await ask('done');
};

const secondLaunch = async (label) => {
  await report(activeLanguage() === label, 'the language is kept across launches: ' + activeLanguage());
  await ask('done');
};

(async () => {
  if (document.readyState === 'loading') {
    await new Promise((done) => document.addEventListener('DOMContentLoaded', done));
  }
  if (!(await until(() => activeLanguage() !== '', 20000))) {
    await report(false, 'the editor shows');
    await ask('done');
    return;
  }
  const phase = await ask('phase');
  if (phase === 'first') await firstLaunch();
  else if (phase === 'after-renderer') await afterRenderer();
  else if (phase === 'after-side-buttons') await afterSideButtons();
  else await secondLaunch(phase.slice('second:'.length));
})();
)js";

constexpr std::string_view kFramePage =
    "<!DOCTYPE html><script>parent.postMessage({ bridge: typeof window.__HOST_BRIDGE__ }, '*');"
    "</script>";

// Sends a command as the bridge would, with the run's key, and tells its parent the answer.
constexpr std::string_view kForeignPage = R"html(<!DOCTYPE html><script>
fetch('varnello://localhost/__host__/invoke/' + encodeURIComponent('plugin:fs|read_text_file'), {
  method: 'POST',
  headers: { 'Content-Type': 'application/json', 'Varnello-Invoke-Key': RUN_KEY },
  body: JSON.stringify({ path: READ_BACK }),
})
  .then((answer) => answer.text())
  .catch((error) => 'failed: ' + error)
  .then((text) => parent.postMessage({ bridge: typeof window.__HOST_BRIDGE__, command: text }, '*'));
</script>)html";

// `text` as a JavaScript string literal.
std::string quoted(const std::string& text) {
  std::string literal = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') literal += '\\';
    literal += c;
  }
  return literal + "'";
}

void replace_all(std::string& text, std::string_view name, const std::string& value) {
  for (std::size_t at = text.find(name); at != std::string::npos;
       at = text.find(name, at + value.size())) {
    text.replace(at, name.size(), value);
  }
}

}  // namespace

std::string check_script(const std::string& readBackPath) {
  std::string script(kScript);
  replace_all(script, "READ_BACK", quoted(readBackPath));
  replace_all(script, "EXPECTED", quoted(std::string(kReadBackText)));
  return script;
}

std::string_view frame_page() {
  return kFramePage;
}

std::string foreign_page(const std::string& runKey, const std::string& readBackPath) {
  std::string page(kForeignPage);
  replace_all(page, "RUN_KEY", quoted(runKey));
  replace_all(page, "READ_BACK", quoted(readBackPath));
  return page;
}

}  // namespace varnello::live_check
