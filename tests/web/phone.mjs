// A phone in headless Chromium (Debian's, SwiftShader's GL) holding the built page: touch input
// by the DevTools protocol, the game's log, its exported calls, and what the page asked of the
// browser for landscape (window.landscapeAsks).
//
// `lock` sets how the browser answers screen.orientation.lock:
//   'browser'  Chromium's own answer (headless refuses: "not available on this device");
//   'grant'    it resolves, and the screen turns to landscape as a phone's does;
//   'reject'   it rejects, as a browser that allows no lock outside an installed app.
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import path from 'node:path';

export const fail = (why) => { throw new Error(why); };

export async function openPhone(site, { width, height, ratio = 2.625, query = '', lock = 'browser' }) {
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/?fps${query ? '&' + query : ''}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const close = async () => {
    await browser.close();
    server.close();
  };
  try {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: Number(ratio), isMobile: true,
                                               hasTouch: true });
    let page = null;
    // A granted lock turns the screen as the phone would: the viewport swaps its sides.
    await context.exposeBinding('qhTurnScreen', async (_source, how) => {
      const v = page.viewportSize();
      if (/^landscape/.test(how) && v.height > v.width) await page.setViewportSize({ width: v.height, height: v.width });
    });
    await context.addInitScript((answer) => {
      window.landscapeAsks = { lock: [], fullscreen: 0 };
      const o = screen.orientation;
      if (o && o.lock) {
        const own = o.lock.bind(o);
        o.lock = (how) => {
          window.landscapeAsks.lock.push(how);
          if (answer === 'grant') return window.qhTurnScreen(how);
          if (answer === 'reject') return Promise.reject(new DOMException('no lock outside an installed app', 'NotSupportedError'));
          return own(how);
        };
      }
      const full = Element.prototype.requestFullscreen;
      if (full) Element.prototype.requestFullscreen = function (...a) { window.landscapeAsks.fullscreen++; return full.apply(this, a); };
    }, lock);
    page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
    // A line matching `re` among those logged from index `from` on.
    const waitForLog = async (re, ms = 30000, from = 0) => {
      const until = Date.now() + ms;
      for (;;) {
        const hit = log.slice(from).find((l) => re.test(l));
        if (hit) return hit;
        if (Date.now() > until) fail(`no log line matching ${re} within ${ms} ms; the log:\n${log.join('\n')}`);
        await page.waitForTimeout(100);
      }
    };
    const call = (name, type = 'string', args = []) =>
      page.evaluate(([n, t, a]) => Module.ccall(n, t, a.map(() => 'string'), a), [name, type, args]);
    // The rectangle (canvas pixels from the bottom left) of the control whose scene object is
    // `name`, or null while it is not on the screen.
    const controlRect = async (name) => {
      const r = (await call('quernhollow_control_rect', 'string', [name])).split(' ').map(Number);
      return r.length === 4 ? r : null;
    };
    const cdp = await context.newCDPSession(page);
    // Canvas pixels (from the bottom left) to the page's CSS pixels.
    const toPage = async (x, y) => page.evaluate(([px, py]) => {
      const c = document.getElementById('canvas');
      const s = c.width / c.clientWidth;
      return { x: px / s, y: (c.height - py) / s };
    }, [x, y]);
    const fraction = async (fx, fy) => page.evaluate(([a, b]) => ({ x: a * innerWidth, y: (1 - b) * innerHeight }), [fx, fy]);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
    // The finger stays down for two of the game's frames: a loaded machine draws few a second,
    // and a press and release within one frame is no tap to the game.
    const frames = () => call('quernhollow_frames', 'number');
    const tapAt = async (p) => {
      const f0 = await frames(), until = Date.now() + 2000;
      await touch('touchStart', p);
      await page.waitForTimeout(80);
      while ((await frames()) < f0 + 2 && Date.now() < until) await page.waitForTimeout(20);
      await touch('touchEnd', p);
    };
    const canvasSize = async () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    const asks = () => page.evaluate(() => window.landscapeAsks);
    return { browser, context, page, url, log, waitForLog, call, controlRect, toPage, fraction, touch, tapAt, frames,
             canvasSize, asks, close };
  } catch (e) {
    await close();
    throw e;
  }
}
