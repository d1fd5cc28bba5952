// The page in the other engines a phone's browser runs on: WebKit (every browser on an iPhone),
// through WebKitGTK's MiniBrowser and WebKitWebDriver (W3C WebDriver, touch actions), and Gecko
// (Firefox on Android), through Firefox ESR and WebDriver BiDi. Both draw with WebGL only in a
// window, so they run on a virtual screen (Xvfb) when there is no display.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {makePhone, sleep} from './game_driver.mjs';

const miniBrowser = process.env.MINIBROWSER ||
    ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
     '/usr/libexec/webkit2gtk-4.1/MiniBrowser'].find((p) => fs.existsSync(p));
const firefox = process.env.FIREFOX || ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find((p) => fs.existsSync(p));

export function enginesAvailable() {
  const missing = [];
  if (!miniBrowser || !fs.existsSync('/usr/bin/WebKitWebDriver')) missing.push('webkit (webkit2gtk-driver)');
  if (!firefox) missing.push('firefox (firefox-esr)');
  return missing;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

// A virtual screen for the whole test when there is no display; stopped by the returned call.
export async function ensureDisplay() {
  if (process.env.DISPLAY) return () => {};
  for (let n = 90; n < 110; ++n) {
    if (fs.existsSync(`/tmp/.X11-unix/X${n}`) || fs.existsSync(`/tmp/.X${n}-lock`)) continue;
    const xvfb = spawn('Xvfb', [`:${n}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${n}`); ++i) await sleep(100);
    process.env.DISPLAY = `:${n}`;
    return () => { xvfb.kill(); delete process.env.DISPLAY; };
  }
  throw new Error('no free display for Xvfb');
}

// Firefox over WebDriver BiDi, in a phone-sized window.
export async function openFirefox(url, width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emberpath-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: false, userDataDir: profile,
    protocolTimeout: 120000,
    extraPrefsFirefox: {'media.autoplay.default': 0, 'media.autoplay.block-webaudio': false},
  });
  const page = await browser.newPage();
  await page.setViewport({width, height, hasTouch: true, isMobile: true});
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(String(e.message || e)));
  await page.goto(url, {waitUntil: 'load', timeout: 120000});
  const engine = {
    name: 'firefox', input: 'mouse', page, pageErrors,
    run: (body, ...args) => page.evaluate((b, a) => Function(b).apply(null, a), body, args),
    // The mouse pointer: Firefox's WebDriver BiDi refuses to synthesize touches on this
    // desktop build (NS_ERROR_ILLEGAL_VALUE), and the game takes a pointer alike.
    async gesture(points, {holdMs = 0} = {}) {
      const [first, ...rest] = points;
      await page.mouse.move(first.x, first.y);
      await page.mouse.down();
      await sleep(Math.max(50, holdMs));  // a frame or more with the button held, as a finger would
      for (const p of rest) {
        await page.mouse.move(p.x, p.y);
        await sleep(20);
      }
      await page.mouse.up();
      await sleep(60);
    },
    reload: () => page.reload({waitUntil: 'load', timeout: 120000}),
    screenshot: (file) => page.screenshot({path: file}),
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
  return makePhone(engine, width, height);
}

// MiniBrowser driven by WebKitWebDriver with plain W3C WebDriver requests.
export async function openWebKit(url, width, height) {
  const port = await freePort();
  const driver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  async function wd(method, where, body) {
    const r = await fetch(base + where, {method, headers: {'content-type': 'application/json'},
                                         body: body === undefined ? undefined : JSON.stringify(body)});
    const j = await r.json();
    if (j.value && j.value.error) throw new Error(`${where}: ${j.value.error}: ${j.value.message}`);
    return j.value;
  }
  let session;
  for (let i = 0; ; ++i) {
    try {
      session = await wd('POST', '/session', {capabilities: {alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']}}}});
      break;
    } catch (e) {
      if (i >= 50) { driver.kill(); throw e; }
      await sleep(100);  // the driver is still starting
    }
  }
  const id = session.sessionId;
  // The window's outer size; the page gets what the window leaves it.
  await wd('POST', `/session/${id}/window/rect`, {width, height}).catch(() => {});
  await wd('POST', `/session/${id}/url`, {url});
  const run = (body, ...args) => wd('POST', `/session/${id}/execute/sync`, {script: body, args});
  const engine = {
    name: 'webkit', input: 'touch', pageErrors: [],
    run,
    // One touch pointer: down, moved in steps of a frame or so, up.
    async gesture(points, {holdMs = 0} = {}) {
      const at = (p, duration) => ({type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y),
                                    origin: 'viewport', duration});
      const actions = [at(points[0], 0), {type: 'pointerDown', button: 0},
                       {type: 'pause', duration: Math.max(20, holdMs)}];
      for (const p of points.slice(1)) actions.push(at(p, 20));
      actions.push({type: 'pointerUp', button: 0});
      await wd('POST', `/session/${id}/actions`, {actions: [
        {type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'}, actions}]});
      await wd('DELETE', `/session/${id}/actions`).catch(() => {});
      await sleep(60);
    },
    async reload() {
      await wd('POST', `/session/${id}/refresh`, {});
    },
    async screenshot(file) {
      fs.writeFileSync(file, Buffer.from(await wd('GET', `/session/${id}/screenshot`), 'base64'));
    },
    async close() {
      await wd('DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
    },
  };
  const phone = makePhone(engine, width, height);
  // The page's own size: the window's frame takes some of the outer size.
  [phone.width, phone.height] = await run('return [innerWidth, innerHeight]');
  return phone;
}
