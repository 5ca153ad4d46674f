// Enough of PNG to read back a browser screenshot (8-bit RGB or RGBA, not interlaced): the
// browser test checks that a scene is drawn at all, not only that its controls are there.
import zlib from 'node:zlib';

export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('latin1', pos + 4, pos + 8);
    const chunk = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      if (chunk[8] !== 8 || chunk[12] !== 0 || (chunk[9] !== 2 && chunk[9] !== 6))
        throw new Error('only 8-bit RGB(A) PNGs without interlacing');
      channels = chunk[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(chunk);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? px[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = (line[x] + p) & 255;
    }
  }
  return { width, height, channels, px };
}

// The share of pixels in the box (fractions of the picture, from the top left) whose brightest
// channel is below `below`.
export function darkShare(png, [x0, y0, x1, y1], below = 10) {
  const { width, height, channels, px } = png;
  let dark = 0, all = 0;
  for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); y += 2)
    for (let x = Math.floor(x0 * width); x < Math.floor(x1 * width); x += 2) {
      const i = (y * width + x) * channels;
      if (Math.max(px[i], px[i + 1], px[i + 2]) < below) ++dark;
      ++all;
    }
  return all ? dark / all : 0;
}
