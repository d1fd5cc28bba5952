// A phone in headless Chromium for the browser build: a fresh profile, a touch screen of the
// given CSS size at device pixel ratio 3, real touch events (DevTools' Input.dispatchTouchEvent),
// the game's state dump and node positions read through its page hooks.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The site served by the game's own server on a free port of 127.0.0.1.
export function startServer(site) {
  const server = spawn('/usr/bin/python3', [path.join(repoRoot, 'tools/web-serve/serve.py'),
                                            '--site', site, '--port', '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: server.stdout});
    lines.once('line', (line) => {
      const m = /http:\/\/[\d.]+:\d+\//.exec(line);
      if (!m) { server.kill(); reject(new Error('server said: ' + line)); return; }
      resolve({url: m[0], stop: () => server.kill()});
    });
    server.once('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

// `throttle`: {downloadKbit, uploadKbit, latencyMs, cpu} to emulate a slow phone on a slow network.
export async function openPhone(url, width, height, {throttle = null, go = true, extraArgs = []} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emberpath-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--no-first-run', '--no-default-browser-check', '--mute-audio', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                          userDataDir: profile, args, protocolTimeout: 120000});
  const phone = await phoneOn(browser, url, width, height, {throttle, go});
  phone.close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  // Another tab of the same browser (its storage, its profile), as a second phone.
  phone.openTab = (tabUrl, {go: goTab = true} = {}) => phoneOn(browser, tabUrl, width, height, {go: goTab});
  return phone;
}

async function phoneOn(browser, url, width, height, {throttle = null, go = true} = {}) {
  const page = await browser.newPage();
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/156.0.0.0 Mobile Safari/537.36',
    viewport: {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
               isLandscape: width > height},
  });
  const cdp = await page.createCDPSession();
  if (throttle) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: throttle.latencyMs,
      downloadThroughput: throttle.downloadKbit * 1000 / 8, uploadThroughput: throttle.uploadKbit * 1000 / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle.cpu});
  }
  // Vibrations are recorded (headless Chromium has no motor to ask).
  await page.evaluateOnNewDocument(() => {
    window.emberpathVibrations = [];
    navigator.vibrate = (pattern) => { window.emberpathVibrations.push(pattern); return true; };
  });
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(String(e.message || e)));
  if (go) await page.goto(url, {waitUntil: 'load', timeout: 120000});

  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // Two animation frames: the game has stepped at least once since.
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const touch = async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1}))});
    await frames();
  };
  const phone = {
    page, cdp, pageErrors, width, height, sleep, frames,
    async waitReady(timeoutMs = 90000) {
      await page.waitForFunction('window.emberpathReady === true', {timeout: timeoutMs, polling: 50});
    },
    async state() {
      return page.evaluate(() => JSON.parse(Module.ccall('ember_state_json', 'string', [], [])));
    },
    async waitFor(predicate, seconds) {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const s = await phone.state();
        if (predicate(s)) return s;
        if (Date.now() > end) throw new Error('timed out in ' + s.scene + ' at ' + s.time.toFixed(1) + ' s');
        await sleep(150);
      }
    },
    waitScene(name, seconds) { return phone.waitFor((s) => s.scene === name, seconds); },
    // Game seconds, as input scripts count them.
    async waitGameTime(seconds) {
      const start = (await phone.state()).time;
      await phone.waitFor((s) => s.time >= start + seconds, seconds * 20 + 10);
    },
    vibrations() { return page.evaluate(() => window.emberpathVibrations); },
    buttonNamed(s, name) {
      return ((s.ui && s.ui.buttons) || []).find((b) => b.name === name || b.label === name);
    },
    // Screen pixels of the drawing buffer (bottom left, y up) to CSS pixels of the page.
    async toCss(x, y) {
      const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
      return {x: x / ratio, y: height - y / ratio};
    },
    async tapAt(x, y) {
      await touch('touchStart', [{x, y}]);
      await touch('touchEnd', []);
    },
    async tapButton(name, seconds = 20) {
      const s = await phone.waitFor((st) => {
        const b = phone.buttonNamed(st, name);
        return b && b.interactable !== false;
      }, seconds);
      const [x, y, w, h] = phone.buttonNamed(s, name).rect;
      const p = await phone.toCss(x + w / 2, y + h / 2);
      await phone.tapAt(p.x, p.y);
    },
    async locate(target, direction = '', distance = 0) {
      const text = await page.evaluate((t, d, n) => Module.ccall('ember_locate', 'string',
          ['string', 'string', 'number'], [t, d, n]), target, direction, distance);
      if (!text) throw new Error('no node "' + target + '" on screen');
      return JSON.parse(text);
    },
    // As locate, but waits for the node: a screen the last tap opened may take a few frames.
    async locateSoon(target, seconds = 10) {
      const until = Date.now() + seconds * 1000;
      for (;;) {
        try {
          return await phone.locate(target);
        } catch (e) {
          if (Date.now() > until) throw e;
          await phone.sleep(100);
        }
      }
    },
    async swipe(target, direction, distance = 1.5) {
      const from = await phone.locate(target);
      const to = await phone.locate(target, direction, distance);
      await touch('touchStart', [from]);
      for (let i = 1; i <= 6; ++i) {
        await touch('touchMove', [{x: from.x + (to.x - from.x) * i / 6, y: from.y + (to.y - from.y) * i / 6}]);
      }
      await touch('touchEnd', []);
    },
    // Pans the camera by x and z world units as a player does: a long press, held still, then a
    // drag that carries the ground under the finger, one axis at a time, from a node no swipe
    // moves (a press held on a movable piece never turns into a pan).
    async pan(x, z, anchor = 'Goal') {
      for (const [amount, ahead, back] of [[x, 'West', 'East'], [z, 'South', 'North']]) {
        if (!amount) continue;
        const from = await phone.locate(anchor);
        const to = await phone.locate(anchor, amount > 0 ? ahead : back, Math.abs(amount));
        await touch('touchStart', [from]);
        await sleep(1400);  // the long press: 1 s of real time
        for (let i = 1; i <= 10; ++i) {
          await touch('touchMove', [{x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10}]);
        }
        await touch('touchEnd', []);
        await frames();
      }
    },
    // Plays an input script's wait, pan, swipe, tap-node and click lines with the finger.
    async playSolution(file, midway = null) {
      const lines = fs.readFileSync(file, 'utf8').split('\n');
      let swipes = 0;
      let retryNext = false;  // after wait-input-ready: the board may still be on its intro tour
      for (const raw of lines) {
        const words = [...raw.replace(/(^|\s)#.*$/, '').matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]);
        if (words.length === 0) continue;
        const [verb, ...a] = words;
        if (verb === 'wait') await phone.waitGameTime(Number(a[0]));
        else if (verb === 'pan') await phone.pan(Number(a[0]), Number(a[1]));
        else if (verb === 'wait-input-ready') retryNext = true;
        else if (verb === 'swipe' || verb === 'touch-swipe') {
          // The board takes input once the intro tour is over: the slide after the wait is tried
          // until it goes (real swipes, as a player waiting for the tour would); every other one
          // must go at the first swipe.
          const name = a[0].split('/').pop();
          const where = (st) => JSON.stringify((st.gridObjects.find((o) => o.name === name) || {}).parts);
          const before = where(await phone.state());
          for (let attempt = 0;; ++attempt) {
            await phone.swipe(a[0], a[1], a[2] ? Number(a[2]) : 1.5);
            await phone.waitGameTime(0.3);
            if (where(await phone.state()) !== before) break;
            if (!retryNext || attempt >= 10) throw new Error(`the swipe of "${a[0]}" ${a[1]} did not slide it`);
          }
          retryNext = false;
          if (++swipes === 1 && midway) await midway();
        } else if (verb === 'tap-node' || verb === 'touch-tap-node' || verb === 'click') {
          const p = await phone.locate(a[0]);
          await phone.tapAt(p.x, p.y);
        } else throw new Error(file + ': the browser test does not play "' + verb + '"');
      }
    },
    async reload() {
      await page.reload({waitUntil: 'load', timeout: 120000});
    },
    screenshot(file) { return page.screenshot({path: file}); },
    async close() { await page.close(); },
  };
  return phone;
}
