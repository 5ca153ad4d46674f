// The landscape lock as the browser answers it: the page asks for "landscape" on the first
// touch of a finger, once; where the browser grants it the screen turns and the game lays out
// in landscape with no cover; where it rejects, portrait keeps the "Turn your phone" cover.
// Usage: node landscape.mjs SITE_DIR OUT_DIR   (exit status 0 when all held)
import { openPhone, fail } from './phone.mjs';
import { decodePng, darkShare } from './png.mjs';
import path from 'node:path';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node landscape.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}

const cases = [
  // Upright phone, the lock granted: the first touch on the cover turns the screen.
  { name: 'portrait, lock granted', width: 412, height: 915, lock: 'grant', landscapeAfter: true },
  // Upright phone, the lock rejected: the cover stays until the player turns the phone.
  { name: 'portrait, lock rejected', width: 412, height: 915, lock: 'reject', landscapeAfter: false },
  // Already landscape: the first touch (START) still asks, and nothing is covered.
  { name: 'landscape, lock granted', width: 915, height: 412, lock: 'grant', landscapeAfter: true },
];

let status = 0;
for (const c of cases) {
  const phone = await openPhone(site, { width: c.width, height: c.height, lock: c.lock });
  const { page, url, log, waitForLog, controlRect, fraction, tapAt, canvasSize, asks } = phone;
  try {
    await page.goto(url);
    await waitForLog(/^Quernhollow: first frame after/);
    // The menu has laid itself out once its controls are on the screen.
    const until = Date.now() + 20000;
    while (!(await controlRect('StartGame'))) {
      if (Date.now() > until) fail('no StartGame on the menu within 20 s');
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(300);
    const upright = c.height > c.width;
    if (upright !== !!(await controlRect('TurnYourPhone'))) fail(`the cover is ${upright ? 'missing in portrait' : 'over a landscape screen'}`);
    if ((await asks()).lock.length) fail('the page asked for landscape before any gesture');

    // The first touch: on the cover when upright, else on START.
    const start = await controlRect('StartGame');
    const { x, y } = await page.evaluate(([r]) => {
      const cv = document.getElementById('canvas'), s = cv.width / cv.clientWidth;
      return { x: (r[0] + r[2] / 2) / s, y: (cv.height - r[1] - r[3] / 2) / s };
    }, [start]);
    await tapAt(upright ? await fraction(0.5, 0.5) : { x, y });
    const answer = await waitForLog(/^Quernhollow: (locked to landscape|landscape lock refused)/, 5000);
    const asked = (await asks()).lock;
    if (asked.length !== 1 || asked[0] !== 'landscape') fail(`the first touch asked the lock for ${JSON.stringify(asked)}`);
    if (/refused/.test(answer) === (c.lock === 'grant')) fail(`the page logged "${answer}" for a lock that was ${c.lock}ed`);
    await page.waitForTimeout(1200);

    const size = await canvasSize(), cover = !!(await controlRect('TurnYourPhone'));
    if (c.landscapeAfter) {
      if (!(size.w > size.h)) fail(`the canvas is ${size.w}x${size.h} after the lock was granted`);
      if (cover) fail('the "Turn your phone" cover stays on a landscape screen');
      // Laid out for landscape: the menu's controls are on the canvas as it now is.
      const r = await controlRect(upright ? 'StartGame' : 'GoToCutting');
      if (!r || r[0] < 0 || r[1] < 0 || r[0] + r[2] > size.w + 1 || r[1] + r[3] > size.h + 1)
        fail(`the menu's control lies off the ${size.w}x${size.h} canvas: ${r}`);
    } else {
      if (!(size.h > size.w)) fail(`the canvas turned (${size.w}x${size.h}) though the lock was rejected`);
      if (!cover) fail('the "Turn your phone" cover went with the rejected lock');
    }
    // A later touch does not ask again.
    await tapAt(await fraction(0.5, 0.5));
    await page.waitForTimeout(300);
    if ((await asks()).lock.length !== 1) fail('the lock was asked again on a later touch');

    const file = path.join(out, `web_lock_${c.lock}_${c.width}x${c.height}.png`);
    const png = decodePng(await page.screenshot({ path: file }));
    if (c.landscapeAfter && darkShare(png, [0.3, 0.05, 0.95, 0.95]) > 0.3) fail(`${file}: the turned screen is not drawn`);
    console.log(`${c.name}: ${answer}; canvas ${size.w}x${size.h}, cover ${cover ? 'shown' : 'gone'}`);
  } catch (e) {
    console.error(`landscape lock, ${c.name}: FAILED: ${e.message}`);
    status = 1;
  } finally {
    await phone.close();
  }
}
if (!status) console.log('landscape lock test: passed');
process.exit(status);
