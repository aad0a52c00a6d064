// Compares two PNG screenshots (8-bit RGB or RGBA, as the headless drivers write them) pixel by
// pixel. Prints one line: the pixels that differ by exactly 1 in some channel and those that
// differ by more. Exit 0 when no pixel differs by more than 1, 1 otherwise, 2 on a bad file.
//   node web-compare.mjs A.png B.png
import fs from 'node:fs';
import zlib from 'node:zlib';

function decode(file) {
  const b = fs.readFileSync(file);
  if (b.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file}: not a PNG`);
  let off = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (off < b.length) {
    const len = b.readUInt32BE(off), kind = b.toString('latin1', off + 4, off + 8);
    const data = b.subarray(off + 8, off + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0) throw new Error(`${file}: not 8-bit RGB(A)`);
    } else if (kind === 'IDAT') idat.push(data);
    off += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, up = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += up;
      else if (f === 3) v += (a + up) >> 1;
      else if (f === 4) {
        const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      line[i] = v & 0xff;
    }
    for (let x = 0; x < width; ++x) for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * bpp + k];
    [prev, line] = [line, prev];
  }
  return { width, height, pixels: out };
}

try {
  const [a, b] = [decode(process.argv[2]), decode(process.argv[3])];
  if (a.width !== b.width || a.height !== b.height) {
    console.log(`size ${a.width}x${a.height} against ${b.width}x${b.height}`);
    process.exit(1);
  }
  let one = 0, more = 0, worst = 0;
  for (let i = 0; i < a.pixels.length; i += 3) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.pixels[i + k] - b.pixels[i + k]));
    if (d === 1) ++one;
    else if (d > 1) ++more;
    worst = Math.max(worst, d);
  }
  console.log(`${one} pixels differ by 1, ${more} by more (largest difference ${worst})`);
  process.exit(more === 0 ? 0 : 1);
} catch (e) {
  console.log(String(e.message || e));
  process.exit(2);
}
