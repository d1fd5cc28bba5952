// What a test does with the game in any browser, over a small engine of its own: `run` a
// function body in the page (with `arguments`), make a `gesture` with one finger (down at the
// first point, held `holdMs` there, through the others, up at the last), `reload`,
// `screenshot`, `close`. The game's
// state dump and node positions come through its page hooks (ember_state_json, ember_locate).
import fs from 'node:fs';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function makePhone(engine, width, height) {
  const phone = {
    ...engine, width, height, sleep,
    async state() {
      return JSON.parse(await engine.run('return Module.ccall("ember_state_json", "string", [], [])'));
    },
    async waitReady(timeoutMs = 90000) {
      const end = Date.now() + timeoutMs;
      while (!(await engine.run('return window.emberpathReady === true'))) {
        if (Date.now() > end) {
          const status = await engine.run('return document.getElementById("status").textContent');
          throw new Error('the page did not get ready (' + status + ')');
        }
        await sleep(50);
      }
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
    buttonNamed(s, name) {
      return ((s.ui && s.ui.buttons) || []).find((b) => b.name === name || b.label === name);
    },
    // Screen pixels of the drawing buffer (bottom left, y up) to CSS pixels of the page.
    async toCss(x, y) {
      const [ratio, cssHeight] = await engine.run(
          'return [Module.canvas.width / Module.canvas.clientWidth, Module.canvas.clientHeight]');
      return {x: x / ratio, y: cssHeight - y / ratio};
    },
    tapAt(x, y) { return engine.gesture([{x, y}]); },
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
      const text = await engine.run(
          'return Module.ccall("ember_locate", "string", ["string", "string", "number"], ' +
          '[arguments[0], arguments[1], arguments[2]])', target, direction, distance);
      if (!text) throw new Error('no node "' + target + '" on screen');
      return JSON.parse(text);
    },
    async swipe(target, direction, distance = 1.5) {
      const from = await phone.locate(target);
      const to = await phone.locate(target, direction, distance);
      const points = [from];
      for (let i = 1; i <= 6; ++i)
        points.push({x: from.x + (to.x - from.x) * i / 6, y: from.y + (to.y - from.y) * i / 6});
      await engine.gesture(points);
    },
    // As locate, but waits for the node: a screen the last tap opened may take a few frames.
    async locateSoon(target, seconds = 10) {
      const until = Date.now() + seconds * 1000;
      for (;;) {
        try {
          return await phone.locate(target);
        } catch (e) {
          if (Date.now() > until) throw e;
          await sleep(100);
        }
      }
    },
    // Each tutorial step ends with a continue prompt: taps until it hands over to Level01.
    async tapThroughTutorial() {
      for (let i = 0; i < 60 && (await phone.state()).scene === 'Tutorial'; ++i) {
        await phone.tapAt(phone.width / 2, phone.height / 2);
        await sleep(700);
      }
      await phone.waitScene('Level01_4x4Easy', 20);
    },
    // Reloads the page and opens the level selection: the state, and Level01's button in it.
    async reloadToLevelSelection() {
      await engine.reload();
      await phone.waitReady();
      await phone.tapButton('Levels');
      const s = await phone.waitFor((st) => st.levelSelect && st.levelSelect.length > 0, 10);
      return {state: s, level01: s.levelSelect.find((b) => b.scene === 'Level01_4x4Easy')};
    },
    // Pans the camera by x and z world units as a player does: a long press, held still, then a
    // drag that carries the ground under the finger, one axis at a time, from a node no swipe
    // moves (a press held on a movable piece never turns into a pan).
    async pan(x, z, anchor = 'Goal') {
      for (const [amount, ahead, back] of [[x, 'West', 'East'], [z, 'South', 'North']]) {
        if (!amount) continue;
        const from = await phone.locate(anchor);
        const to = await phone.locate(anchor, amount > 0 ? ahead : back, Math.abs(amount));
        const points = [from];
        for (let i = 1; i <= 10; ++i)
          points.push({x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10});
        await engine.gesture(points, {holdMs: 1400});  // the long press: 1 s of real time
      }
    },
    // Plays an input script's wait, pan, swipe, tap-node and click lines with the finger.
    // `distance`: how far each swipe goes, in tiles (a short thumb's flick, or the script's own).
    async playSolution(file, midway = null, {distance = null} = {}) {
      const lines = fs.readFileSync(file, 'utf8').split('\n');
      let swipes = 0;
      let retryNext = false;  // after wait-input-ready: the board may still be on its intro tour
      for (const raw of lines) {
        const words = [...raw.replace(/(^|\s)#.*$/, '').matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]);
        if (words.length === 0) continue;
        const [verb, ...a] = words;
        if (verb === 'wait') await phone.waitGameTime(Number(a[0]));
        else if (verb === 'wait-input-ready') retryNext = true;
        else if (verb === 'pan') await phone.pan(Number(a[0]), Number(a[1]));
        else if (verb === 'swipe' || verb === 'touch-swipe') {
          // The board takes input once the intro tour is over: the slide after the wait is tried
          // until it goes (real swipes, as a player waiting for the tour would); every other one
          // must go at the first swipe.
          const name = a[0].split('/').pop();
          const where = (st) => JSON.stringify((st.gridObjects.find((o) => o.name === name) || {}).parts);
          const before = where(await phone.state());
          for (let attempt = 0;; ++attempt) {
            await phone.swipe(a[0], a[1], distance ?? (a[2] ? Number(a[2]) : 1.5));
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
  };
  return phone;
}
