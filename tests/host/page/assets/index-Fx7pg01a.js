// Colours one band per check: green passed, blue for a first run's fresh store, red failed.
const GREEN = 'rgb(0, 200, 0)';
const BLUE = 'rgb(0, 0, 255)';
const paint = (id, colour, text) => {
  const band = document.getElementById(id);
  band.style.background = colour;
  band.textContent = text;
};

paint('script', GREEN, `module script ran at ${location.origin}`);

const runs = Number(localStorage.getItem('varnello-fixture-runs') ?? '0') + 1;
localStorage.setItem('varnello-fixture-runs', String(runs));
paint('stored', runs > 1 ? GREEN : BLUE, `stored runs: ${runs}`);

fetch('/assets/index-Fx7pg01a.css', { mode: 'cors' }).then((response) => {
  const allowed = response.headers.get('Access-Control-Allow-Origin');
  const type = response.headers.get('Content-Type');
  const ok = allowed === location.origin && type === 'text/css';
  paint('origin', ok ? GREEN : 'rgb(255, 0, 0)', `allow-origin ${allowed}, type ${type}`);
});

// Keys with Ctrl held reach the page; the window's zoom must not react to them.
addEventListener('keydown', (event) => {
  if (event.ctrlKey) paint('keys', GREEN, `key ${event.key} with Ctrl at zoom ${devicePixelRatio}`);
});
