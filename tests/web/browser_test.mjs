// The browser build played in Debian's chromium, as a player on a phone would: the page served on
// 127.0.0.1, a phone-sized touch screen, the first start through the games-service prompt, the
// story and the name pop-up, the map's first dialogue, level 1-1 and a swap that scores, then a
// reload that must find the progress kept. Any console error fails it. A screenshot of each step
// goes to the output folder.
//
//   node tests/web/browser_test.mjs build/web OUTPUT_FOLDER
//
// Touches are real touch events at the places the page names (app/page_hooks.h): where a view
// object or the game's hint swap is shown.
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: browser_test.mjs PAGE_FOLDER OUTPUT_FOLDER');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// A static server for the page's folder, as any web server would serve it.
function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kinds[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const failures = [];
const log = [];
let shot = 0;

function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
}

async function screenshot(page, name) {
  shot += 1;
  await page.screenshot({ path: join(outDir, `${String(shot).padStart(2, '0')}-${name}.png`) });
}

// Waits until the console has said `line` (a string or a pattern) since `from`.
async function waitForLog(line, from = 0, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const found = log.slice(from).find(l => (typeof line === 'string' ? l === line : line.test(l)));
    if (found !== undefined) return found;
    if (Date.now() > end) return undefined;
    await sleep(50);
  }
}

// Where the page says a view object is, once it is shown.
async function whereIs(page, path, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const at = await page.evaluate(p => {
      if (!window.Module || !Module.calledRun) return null;
      return JSON.parse(Module.ccall('catnip_view_centre', 'string', ['string'], [p]));
    }, path);
    if (at) return at;
    if (Date.now() > end) throw new Error(`${path} is not shown`);
    await sleep(50);
  }
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(p => ({ x: p.x, y: p.y })) });
}

async function tap(page, cdp, path) {
  const at = await whereIs(page, path);
  await touch(cdp, 'touchStart', [at]);
  await sleep(60);
  await touch(cdp, 'touchEnd', []);
  await sleep(60);
}

// Taps a story's or a dialogue's pages away, each once it has been up a moment; a screenshot of
// the first.
async function tapThrough(page, cdp, path, pages, name) {
  for (let shown = 0; shown < pages; shown += 1) {
    await sleep(1000);
    if (shown === 0) await screenshot(page, name);
    await tap(page, cdp, path);
  }
}

async function drag(cdp, from, to) {
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= 6; i += 1) {
    await sleep(30);
    await touch(cdp, 'touchMove', [{ x: from.x + ((to.x - from.x) * i) / 6, y: from.y + ((to.y - from.y) * i) / 6 }]);
  }
  await sleep(30);
  await touch(cdp, 'touchEnd', []);
}

// Two animation frames from now: what the game drew has been shown.
const framesShown = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));

// The work of each frame, from the page's own hooks around the game's frame.
async function timeFrames(page) {
  await page.evaluate(() => {
    window.frameMs = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { window.frameMs.push(performance.now() - start); };
  });
}

async function frameTimes(page) {
  return page.evaluate(() => {
    const ms = window.frameMs.slice().sort((a, b) => a - b);
    const at = share => ms[Math.min(ms.length - 1, Math.floor(share * ms.length))].toFixed(1);
    return `${ms.length} frames, median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms, worst ${at(1)} ms`;
  });
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('console', message => {
    const text = message.text();
    log.push(text);
    if (message.type() === 'error') failures.push(`console error: ${text}`);
  });
  page.on('pageerror', error => failures.push(`page error: ${error.message}`));
  page.on('requestfailed', request => failures.push(`request failed: ${request.url()}`));
  page.on('response', response => {
    if (response.status() >= 400) failures.push(`${response.status()} for ${response.url()}`);
  });
  const cdp = await page.createCDPSession();
  const start = Date.now();
  await page.goto(url);
  await whereIs(page, 'MainUI/StartButton', 30000);
  await framesShown(page);
  return { page, cdp, firstFrameMs: Date.now() - start };
}

// The browser named by CHROMIUM, or the first chromium on PATH: it need not be Debian's.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: install it (make web does) or name it in CHROMIUM');
}

const server = await serve(normalize(pageDir + '/'));
const url = `http://127.0.0.1:${server.address().port}/?seed=7`;
const profile = mkdtempSync(join(tmpdir(), 'catnip-browser-'));
const browser = await puppeteer.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: [
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
  ],
});

try {
  // A first start, from an empty IndexedDB.
  let { page, cdp, firstFrameMs } = await openGame(browser, url);
  console.log(`first drawn frame ${firstFrameMs} ms after the page started loading`);
  await screenshot(page, 'first-start');
  await tap(page, cdp, 'MainUI/GPSLoginPrompt/Panel/DenyButton');
  await sleep(500);
  await tap(page, cdp, 'MainUI/StartButton');
  check(await waitForLog('Start button clicked'), 'the start button answers a touch');
  await tapThrough(page, cdp, 'MainUI/IntroStory', 5, 'story');
  await sleep(1000);
  await tap(page, cdp, 'MainUI/WelcomeScreen/Panel/NameInput');
  await page.keyboard.type('Jörg');
  await screenshot(page, 'name');
  await tap(page, cdp, 'MainUI/WelcomeScreen/Panel/ConfirmButton');
  await tapThrough(page, cdp, 'MainUI/DialogueScreen', 3, 'map-dialogue');
  await sleep(1000);
  await tap(page, cdp, 'MainUI/Chapter/1-1');
  await sleep(500);
  await screenshot(page, 'level-screen');
  await tap(page, cdp, 'MainUI/LevelScreen/Panel/PlayButton');
  await sleep(1500);
  await tap(page, cdp, 'MainUI/TutorialScreen/Panel/Skip');
  await sleep(1000);
  await screenshot(page, 'board');

  // A swap by touch, where the game's hint points: it makes a line, so it scores.
  const swap = await page.evaluate(() => JSON.parse(Module.ccall('catnip_hint_swap', 'string', [], [])));
  check(swap !== null, 'the board shows a swap that makes a line');
  const before = log.length;
  await timeFrames(page);
  if (swap) await drag(cdp, swap.from, swap.to);
  const scored = await waitForLog(/^Score: \d+$/, before);
  check(scored && Number(scored.slice(7)) > 0, `the swap scores (${scored || 'no score in the log'})`);
  await sleep(3000);
  console.log(`frames of the swap and its cascade: ${await frameTimes(page)}`);
  await screenshot(page, 'after-swap');

  // The progress of the first start (the name, the story told, the dialogue seen) is kept: a
  // reload opens on the main menu without the prompt, the story or the name pop-up.
  await sleep(500);
  await page.close();
  ({ page, cdp, firstFrameMs } = await openGame(browser, url));
  console.log(`first drawn frame ${firstFrameMs} ms after the reload started`);
  await sleep(500);
  await screenshot(page, 'reloaded');
  const prompt = await page.evaluate(() => JSON.parse(Module.ccall('catnip_view_centre', 'string', ['string'],
                                                                    ['MainUI/GPSLoginPrompt/Panel/DenyButton'])));
  check(prompt === null, 'after a reload the games service does not ask again');
  const from = log.length;
  await tap(page, cdp, 'MainUI/StartButton');
  await sleep(1500);
  await screenshot(page, 'reloaded-start');
  const storyAgain = await page.evaluate(() => JSON.parse(Module.ccall('catnip_view_centre', 'string', ['string'],
                                                                       ['MainUI/IntroStory'])));
  check(storyAgain === null, 'after a reload the start goes straight to the map (the story was told)');
  check(await waitForLog('Start button clicked', from), 'the reloaded game answers a touch');
  await page.close();
} catch (error) {
  failures.push(String(error && error.stack ? error.stack : error));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

for (const failure of failures) console.log(`FAIL ${failure}`);
console.log(failures.length ? 'browser test failed' : 'browser test passed');
process.exit(failures.length ? 1 : 0);
