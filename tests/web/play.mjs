// Plays the web build in headless Chromium as a phone would: loads the page, checks that the
// first touch asks for landscape and that the canvas keeps to the renderer's pixel ratio, taps
// START with a finger, drags to cut (the game's --fps lines give the frame rate while cutting),
// checks from the game's log that the piece lost volume, looks from both ends and at the preview, stores the piece
// as a project, reloads and checks that the project is still listed; then goes the whole road in
// the free mode (turn, paint, save in the finished-piece scene, find it in the gallery).
// Screenshots of every scene go to OUT_DIR as web_WxH_*.png.
// Usage: node play.mjs SITE_DIR OUT_DIR [WIDTHxHEIGHT [PIXEL_RATIO]]   (exit status 0 when all held)
import { openPhone, fail } from './phone.mjs';
import { decodePng, darkShare } from './png.mjs';
import path from 'node:path';

const [site, out, size = '412x915', ratio = '2.625'] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node play.mjs SITE_DIR OUT_DIR [WIDTHxHEIGHT]');
  process.exit(2);
}
const [width, height] = size.split('x').map(Number);
const shotOf = (what) => path.join(out, `web_${width}x${height}_${what}.png`);
// A screenshot of the scene named `what`; a picture whose 3D view (right of the control strip)
// is mostly black means the scene was not drawn.
const shoot = async (page, what, { drawn = false } = {}) => {
  const file = shotOf(what);
  const png = decodePng(await page.screenshot({ path: file }));
  const share = darkShare(png, [0.3, 0.05, 0.95, 0.95]);
  if (drawn && share > 0.3) fail(`${file}: ${Math.round(share * 100)} % of the scene is black`);
};

// QH_WEB_QUERY adds to the page's address (e.g. msaa=4&scale=0.8, see pre.js).
const phone = await openPhone(site, { width, height, ratio, query: process.env.QH_WEB_QUERY || '' });
const { page, url, log, waitForLog, call, toPage, fraction, touch, tapAt, canvasSize, asks } = phone;
let status = 0;
try {
  const started = Date.now();
  await page.goto(url);
  const first = await waitForLog(/^Quernhollow: first frame after \d+ ms/);
  console.log(`loaded: ${first} (test clock ${Date.now() - started} ms)`);
  const windowLine = await waitForLog(/^window: /);
  console.log(windowLine);

  // The canvas is the page's size times the device's pixel ratio, capped by the renderer
  // (software GL, as here: 1.25 at most).
  const cap = Number(/canvas at most ([0-9.]+)x/.exec(windowLine)?.[1]);
  if (!(cap >= 1)) fail(`no pixel ratio cap in "${windowLine}"`);
  if (!process.env.QH_WEB_QUERY && /swiftshader/i.test(windowLine) && !(cap <= 1.25 && /no multisampling/.test(windowLine)))
    fail(`SwiftShader is drawn at the hardware's quality: ${windowLine}`);
  const checkCanvas = async () => {
    const c = await canvasSize(), want = Math.min(Number(ratio), cap);
    if (Math.abs(c.w - c.cw * want) > 1.5 || Math.abs(c.h - c.ch * want) > 1.5)
      fail(`canvas ${c.w}x${c.h} for ${c.cw}x${c.ch} CSS pixels, wanted ratio ${want}`);
    return c;
  };
  const c0 = await checkCanvas();
  console.log(`canvas: ${c0.w}x${c0.h} for ${c0.cw}x${c0.ch} CSS pixels at device ratio ${ratio}`);
  if (width > height) await shoot(page, 'menu', { drawn: true });
  if ((await asks()).lock.length) fail('the page asked for landscape before any gesture');
  // A mouse is a desktop's: its click keeps the window as it is.
  const middle = await fraction(0.6, 0.45);
  await page.mouse.click(middle.x, middle.y);
  await page.waitForTimeout(300);
  const byMouse = await asks();
  if (byMouse.lock.length || byMouse.fullscreen) fail(`a mouse click asked for landscape: ${JSON.stringify(byMouse)}`);

  // Taps the control whose scene object is `name` once it is on the screen.
  const tap = async (name, ms = 20000) => {
    const until = Date.now() + ms;
    let rect = [];
    while ((rect = (await call('quernhollow_control_rect', 'string', [name])).split(' ').map(Number)).length !== 4) {
      if (Date.now() > until) {
        await page.screenshot({ path: path.join(out, 'web_missing_control.png') });
        fail(`no control ${name} on the screen within ${ms} ms; the log:\n${log.slice(-30).join('\n')}`);
      }
      await page.waitForTimeout(100);
    }
    await tapAt(await toPage(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2));
  };

  // The first touch asks for full screen and the landscape lock, once; headless Chromium
  // refuses the lock.
  const lockWasAsked = async () => {
    const answer = await waitForLog(/^Quernhollow: (locked to landscape|landscape lock refused)/, 5000);
    const a = await asks();
    console.log(`landscape: ${answer} (lock asked ${JSON.stringify(a.lock)}, full screen asked ${a.fullscreen}x)`);
    if (a.lock.length !== 1 || a.lock[0] !== 'landscape') fail(`the first touch asked the lock for ${JSON.stringify(a.lock)}`);
  };
  // The game is played in landscape: with the lock refused, portrait shows "Turn your phone"
  // over the menu; a finger on it asks for the lock, then the phone is turned.
  const turnThePhone = async () => {
    const until = Date.now() + 10000;
    while ((await call('quernhollow_control_rect', 'string', ['TurnYourPhone'])) === '') {
      if (Date.now() > until) {
        await shoot(page, 'portrait');
        fail('portrait shows the level without the "Turn your phone" cover');
      }
      await page.waitForTimeout(100);
    }
    await tapAt(await fraction(0.5, 0.5));
    await lockWasAsked();
    await page.waitForTimeout(500);
    await shoot(page, 'portrait');
    if ((await call('quernhollow_control_rect', 'string', ['TurnYourPhone'])) === '')
      fail('the "Turn your phone" cover went with the refused lock, the phone still upright');
    await page.setViewportSize({ width: height, height: width });
    await page.waitForTimeout(1000);
    if ((await call('quernhollow_control_rect', 'string', ['TurnYourPhone'])) !== '')
      fail('the "Turn your phone" cover stays after the phone is turned');
    await checkCanvas();
    await page.waitForTimeout(500);
    await shoot(page, 'menu', { drawn: true });
  };

  // START by touch, until the lathe runs (its button reads STOP): the scene takes touches only
  // once it has faded in, later on a loaded machine.
  const startLathe = async () => {
    for (let i = 0; i < 3; ++i) {
      await tap('StartStopLathe');
      for (const until = Date.now() + 1500; Date.now() < until; await page.waitForTimeout(100))
        if ((await call('quernhollow_control_text', 'string', ['StartStopLathe'])) === 'STOP') return;
    }
    fail(`START does not start the lathe: it reads "${await call('quernhollow_control_text', 'string', ['StartStopLathe'])}"`);
  };

  // From the main menu (where the game starts) into the level, then START by touch.
  if (height > width) await turnThePhone();
  if ((await call('quernhollow_control_rect', 'string', ['StartGame'])) !== '') {
    // The game cannot close a page: its menu offers no EXIT that would leave a dead one.
    if ((await call('quernhollow_control_rect', 'string', ['Exit'])) !== '') fail('the menu offers EXIT in the browser');
    await tap('StartGame');
    if (width > height) await lockWasAsked();
    await tap('GoToCutting');
    if ((await asks()).lock.length !== 1) fail('the landscape lock was asked again on a later touch');
  }
  // The turning scene fades in; its controls take touches once it is there.
  while ((await call('quernhollow_control_rect', 'string', ['StartStopLathe'])) === '') await page.waitForTimeout(100);
  await page.waitForTimeout(1000);
  await startLathe();
  await page.waitForTimeout(300);

  // Drag the chisel into the spinning piece, as the native groove script does; the --fps lines
  // logged while the chisel is in the wood are the cutting frame rate.
  const path1 = [[0.5, 0.1], [0.52, 0.14], [0.55, 0.2], [0.57, 0.35], [0.6, 0.5], [0.6, 0.6]];
  await touch('touchStart', await fraction(...path1[0]));
  for (const p of path1.slice(1)) {
    await page.waitForTimeout(100);
    await touch('touchMove', await fraction(...p));
  }
  const cutFrom = log.length;
  await page.waitForTimeout(3500);
  const cutLines = log.slice(cutFrom).filter((l) => /^fps [0-9.]+ /.test(l));
  await touch('touchEnd', null);
  await page.waitForTimeout(200);
  for (const l of cutLines) console.log(`while cutting: ${l}`);
  if (!cutLines.length) fail('no --fps line while cutting');

  // Frames per second of the turning scene with the lathe running.
  const f0 = await call('quernhollow_frames', 'number');
  const t0 = Date.now();
  await page.waitForTimeout(4000);
  const fps = ((await call('quernhollow_frames', 'number')) - f0) / ((Date.now() - t0) / 1000);
  console.log(`turning scene, lathe running: ${fps.toFixed(1)} frames per second`);

  await call('quernhollow_report', null);
  const volume = (re) => Number(/volume=([-0-9.e]+)/.exec(log.find((l) => re.test(l)) || '')?.[1]);
  const before = volume(/^Cutting: piece at start /), after = volume(/^Cutting: piece now /);
  console.log(`volume: at start ${before}, now ${after}`);
  await shoot(page, 'front', { drawn: true });
  if (!(after < before)) fail(`the finger did not cut: volume at start ${before}, now ${after}`);

  // The other two views, from the view drawer, then back to the front.
  for (const [control, name] of [['ChangeViewToRight', 'end_r'], ['ChangeViewToLeft', 'end_l'], ['ChangeViewToFront', '']]) {
    await tap('OpenViews');
    await page.waitForTimeout(600);
    await tap(control);
    await page.waitForTimeout(1500);
    if (name) await shoot(page, name, { drawn: true });
  }
  // The preview stands in its studio; BACK returns to the lathe.
  await tap('Preview');
  await page.waitForTimeout(1500);
  await shoot(page, 'preview', { drawn: true });
  await tap('Back');
  await page.waitForTimeout(800);
  if (await phone.controlRect('Back')) fail('BACK left the preview open');

  // "Save to gallery" is a download of NAME.jpg in the browser.
  const download = page.waitForEvent('download', { timeout: 10000 });
  const galleryAnswer = await call('quernhollow_save_screen_to_gallery', 'string', ['lathe-test']);
  const file = (await download).suggestedFilename();
  console.log(`save to gallery: ${galleryAnswer}; the browser downloads ${file}`);
  if (!galleryAnswer.startsWith('ok ') || file !== 'lathe-test.jpg') fail('save to gallery did not download lathe-test.jpg');

  // A stored project survives a reload.
  const mark = log.length;
  const saved = path.basename(await call('quernhollow_save_piece'));
  if (!saved) fail('the piece could not be stored:\n' + log.join('\n'));
  await waitForLog(/^Quernhollow: saved work stored/, 30000, mark);
  log.length = 0;
  await page.reload();
  await waitForLog(/^Quernhollow: first frame after/);
  const listed = (await call('quernhollow_projects')).split('\n').filter(Boolean);
  console.log(`after the reload: ${listed.length} project(s): ${listed.join(', ')}`);
  if (!listed.includes(saved)) fail(`${saved} is gone after the reload`);

  // The rest of the road by finger, in the free mode: turn, paint a band, finish and save the
  // piece, and find it in the gallery.
  await tap('StartCreate');
  await tap('GoToCutting');
  while ((await call('quernhollow_control_rect', 'string', ['StartStopLathe'])) === '') await page.waitForTimeout(100);
  await page.waitForTimeout(1000);
  await startLathe();
  await page.waitForTimeout(300);
  await touch('touchStart', await fraction(...path1[0]));
  for (const p of path1.slice(1)) {
    await page.waitForTimeout(100);
    await touch('touchMove', await fraction(...p));
  }
  await page.waitForTimeout(1500);
  await touch('touchEnd', null);
  await tap('Painting');
  await tap('SelectTool:1');
  await page.waitForTimeout(300);
  await tap('Color:6');
  await page.waitForTimeout(300);
  await touch('touchStart', await fraction(0.45, 0.55));
  await page.waitForTimeout(800);
  await touch('touchEnd', null);
  await page.waitForTimeout(300);
  await shoot(page, 'painted', { drawn: true });
  await tap('PaintingDone');
  const beforeSave = new Set(listed);
  const mark2 = log.length;
  await tap('Done');  // SAVE in the finished-piece scene
  await waitForLog(/^Quernhollow: saved work stored/, 30000, mark2);
  await shoot(page, 'ready', { drawn: true });
  const made = (await call('quernhollow_projects')).split('\n').filter((n) => n && !beforeSave.has(n));
  if (made.length !== 1) fail(`saving in the finished-piece scene stored ${made.length} new projects: ${made}`);
  await tap('LoadMainMenu');
  await tap('OpenGallery');
  await tap('Tile:' + made[0].replace(/\.xml$/, ''));
  await page.waitForTimeout(500);
  await shoot(page, 'gallery');
  console.log(`whole road: turned, painted and saved ${made[0]}, found in the gallery`);
  console.log('browser test: passed');
} catch (e) {
  console.error('browser test: FAILED: ' + e.message);
  status = 1;
} finally {
  await phone.close();
}
process.exit(status);
