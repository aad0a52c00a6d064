"""A small anti-aliased painter for the machine's pictures, standard library only.

[SECTION] Index
- Canvas: premultiplied RGBA float pixels, painted through coverage masks
- Mask: a rectangle of coverage values (0-1), made from a signed distance or from strokes
- Shapes: signed-distance functions (negative inside, in pixels) and their bounding boxes
- Paints: a constant colour or a function of the pixel centre giving straight RGBA
- PNG: rows filtered per row (none, sub, up, average) and deflated, the same bytes every run

Coordinates are pixels with y going down; pixel (x, y) covers [x, x+1) x [y, y+1) and is sampled
at its centre. Colours are floats 0-1. Everything is deterministic: no randomness except the
seeded generator in `rng`.
"""
import math
import os
import struct
import zlib
from array import array


# ------------------------------------------------------------------------------------------
# Helpers
# ------------------------------------------------------------------------------------------
def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexrgb(text):
    """'#rrggbb' or 'rrggbb' to an (r, g, b) float tuple."""
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def scale_rgb(c, k):
    return (min(1.0, c[0] * k), min(1.0, c[1] * k), min(1.0, c[2] * k))


class Rng:
    """A small linear congruential generator: the same sequence on every run and platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state

    def uniform(self, lo=0.0, hi=1.0):
        return lo + (hi - lo) * (self.next() / 4294967296.0)

    def randint(self, lo, hi):
        return lo + self.next() % (hi - lo + 1)


# ------------------------------------------------------------------------------------------
# Shapes: signed distance functions
# ------------------------------------------------------------------------------------------
def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    k = min(rx, ry)

    def f(x, y):
        dx = (x - cx) / rx
        dy = (y - cy) / ry
        return (math.sqrt(dx * dx + dy * dy) - 1.0) * k

    return f


def sd_round_rect(x1, y1, x2, y2, r=0.0):
    cx, cy = (x1 + x2) * 0.5, (y1 + y2) * 0.5
    hx, hy = (x2 - x1) * 0.5 - r, (y2 - y1) * 0.5 - r

    def f(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        ox = qx if qx > 0.0 else 0.0
        oy = qy if qy > 0.0 else 0.0
        inner = qx if qx > qy else qy
        return math.sqrt(ox * ox + oy * oy) + (inner if inner < 0.0 else 0.0) - r

    return f


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    if ll <= 1e-12:
        return math.hypot(px - ax, py - ay)
    t = ((px - ax) * dx + (py - ay) * dy) / ll
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def sd_capsule(ax, ay, bx, by, r):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) - r


def sd_polygon(points):
    """Exact signed distance to a simple polygon (any winding)."""
    pts = list(points)
    n = len(pts)
    edges = [(pts[i][0], pts[i][1], pts[(i + 1) % n][0], pts[(i + 1) % n][1]) for i in range(n)]

    def f(x, y):
        best = 1e30
        inside = False
        for ax, ay, bx, by in edges:
            d = seg_dist(x, y, ax, ay, bx, by)
            if d < best:
                best = d
            if _crosses(x, y, ax, ay, bx, by):
                inside = not inside
        return -best if inside else best

    return f


def _crosses(x, y, ax, ay, bx, by):
    """Whether the ray from (x, y) to the right crosses the edge (ax, ay)-(bx, by): the even-odd
    rule counts these."""
    return (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay)


def inside_polygon(points):
    """Predicate (x, y) -> bool: inside the polygon by the even-odd rule."""
    pts = list(points)
    n = len(pts)
    edges = [(pts[i][0], pts[i][1], pts[(i + 1) % n][0], pts[(i + 1) % n][1]) for i in range(n)]

    def f(x, y):
        inside = False
        for ax, ay, bx, by in edges:
            if _crosses(x, y, ax, ay, bx, by):
                inside = not inside
        return inside

    return f


def sd_union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def sd_intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_offset(f, d):
    """Grows the shape by d pixels (shrinks it when d is negative)."""
    return lambda x, y: f(x, y) - d


def sd_transform(f, cx, cy, angle_deg=0.0, sx=1.0, sy=1.0):
    """The shape f (drawn around the origin) rotated by angle and scaled, centred on (cx, cy)."""
    c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    k = min(abs(sx), abs(sy))

    def g(x, y):
        dx, dy = x - cx, y - cy
        u = (dx * c + dy * s) / sx
        v = (-dx * s + dy * c) / sy
        return f(u, v) * k

    return g


# Curves to points ----------------------------------------------------------------------------
def arc_points(cx, cy, rx, ry, a0, a1, step_px=3.0):
    """Points of an elliptic arc from angle a0 to a1 (degrees; 0 right, 90 down)."""
    length = abs(a1 - a0) / 360.0 * math.pi * (rx + ry)
    n = max(2, int(length / step_px) + 1)
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def bezier_points(p0, p1, p2, p3, n=24):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


def star_points(cx, cy, r_out, r_in, n, rot_deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ------------------------------------------------------------------------------------------
# Paints
# ------------------------------------------------------------------------------------------
def _stops_at(stops, t):
    t = clamp01(t)
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            k = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
            return tuple(a + (b - a) * k for a, b in zip(c0, c1))
    return stops[-1][1]


def _norm_stops(stops):
    out = []
    for t, c in stops:
        c = tuple(c)
        if len(c) == 3:
            c = c + (1.0,)
        out.append((t, c))
    return out


def linear(x0, y0, x1, y1, stops):
    """Straight-alpha RGBA along the line from (x0, y0) to (x1, y1); stops: [(t, colour)]."""
    stops = _norm_stops(stops)
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0
    return lambda x, y: _stops_at(stops, ((x - x0) * dx + (y - y0) * dy) / ll)


def radial(cx, cy, r, stops, sy=1.0):
    stops = _norm_stops(stops)
    return lambda x, y: _stops_at(stops, math.hypot(x - cx, (y - cy) / sy) / r)


def vertical(y0, y1, stops):
    return linear(0, y0, 0, y1, stops)


# ------------------------------------------------------------------------------------------
# Mask
# ------------------------------------------------------------------------------------------
class Mask:
    """Coverage of the pixels x0..x0+w-1, y0..y0+h-1 of some canvas."""

    def __init__(self, x0, y0, w, h):
        self.x0, self.y0, self.w, self.h = x0, y0, max(0, w), max(0, h)
        self.data = array("f", [0.0]) * (self.w * self.h)

    @staticmethod
    def box(x1, y1, x2, y2, pad=2):
        x0, y0 = int(math.floor(x1)) - pad, int(math.floor(y1)) - pad
        return Mask(x0, y0, int(math.ceil(x2)) + pad - x0, int(math.ceil(y2)) + pad - y0)

    @staticmethod
    def from_sdf(f, bbox, aa=1.0):
        """Coverage 0.5 - d/aa, clamped: a one-pixel anti-aliased edge for aa = 1."""
        m = Mask.box(*bbox)
        data, w = m.data, m.w
        inv = 1.0 / aa
        for j in range(m.h):
            py = m.y0 + j + 0.5
            base = j * w
            for i in range(w):
                d = f(m.x0 + i + 0.5, py)
                if d < 0.5 * aa:
                    c = 0.5 - d * inv
                    data[base + i] = 1.0 if c > 1.0 else c
        return m

    @staticmethod
    def from_inside(inside, bbox, samples=2):
        """Coverage by sampling: the share of samples x samples points of each pixel for which
        inside(x, y) holds. bbox = (x1, y1, x2, y2) is scanned from int(x1) to int(x2) inclusive."""
        x1, y1, x2, y2 = (int(v) for v in bbox)
        m = Mask(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
        data, w = m.data, m.w
        offsets = [(k + 0.5) / samples for k in range(samples)]
        n = samples * samples
        for j in range(m.h):
            y = y1 + j
            for i in range(w):
                x = x1 + i
                hits = 0
                for dy in offsets:
                    for dx in offsets:
                        hits += inside(x + dx, y + dy)
                data[j * w + i] = hits / n
        return m

    @staticmethod
    def glow_from_sdf(f, bbox, radius, inside=1.0):
        """A soft halo: inside the shape `inside`, outside falling off as exp(-(d/radius)^2)."""
        m = Mask.box(*bbox)
        data, w = m.data, m.w
        r2 = 1.0 / (radius * radius)
        cut = radius * 3.0
        for j in range(m.h):
            py = m.y0 + j + 0.5
            base = j * w
            for i in range(w):
                d = f(m.x0 + i + 0.5, py)
                if d <= 0.0:
                    data[base + i] = inside
                elif d < cut:
                    data[base + i] = inside * math.exp(-d * d * r2)
        return m

    @staticmethod
    def from_strokes(polylines, radius, glow=0.0):
        """Union of round-capped strokes of half-width `radius` along each polyline. With glow > 0
        the coverage is a halo: 1 on the stroke, exp(-(d/glow)^2) beyond it."""
        segs = []
        for pl in polylines:
            if len(pl) == 1:
                segs.append((pl[0][0], pl[0][1], pl[0][0], pl[0][1]))
            for a, b in zip(pl, pl[1:]):
                segs.append((a[0], a[1], b[0], b[1]))
        if not segs:
            return Mask(0, 0, 0, 0)
        reach = radius + (glow * 3.0 if glow > 0 else 1.0)
        xs = [s[0] for s in segs] + [s[2] for s in segs]
        ys = [s[1] for s in segs] + [s[3] for s in segs]
        m = Mask.box(min(xs) - reach, min(ys) - reach, max(xs) + reach, max(ys) + reach, pad=1)
        data, w, h = m.data, m.w, m.h
        g2 = 1.0 / (glow * glow) if glow > 0 else 0.0
        for ax, ay, bx, by in segs:
            i0 = max(0, int(min(ax, bx) - reach) - m.x0)
            i1 = min(w, int(max(ax, bx) + reach) + 2 - m.x0)
            j0 = max(0, int(min(ay, by) - reach) - m.y0)
            j1 = min(h, int(max(ay, by) + reach) + 2 - m.y0)
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            inv = 1.0 / ll if ll > 1e-12 else 0.0
            for j in range(j0, j1):
                py = m.y0 + j + 0.5
                base = j * w
                for i in range(i0, i1):
                    px = m.x0 + i + 0.5
                    t = ((px - ax) * dx + (py - ay) * dy) * inv
                    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
                    ex = px - ax - t * dx
                    ey = py - ay - t * dy
                    d = math.sqrt(ex * ex + ey * ey) - radius
                    if glow > 0:
                        c = 1.0 if d <= 0 else math.exp(-d * d * g2)
                    else:
                        c = 0.5 - d
                        if c <= 0.0:
                            continue
                        if c > 1.0:
                            c = 1.0
                    k = base + i
                    if c > data[k]:
                        data[k] = c
        return m

    def scaled(self, k):
        out = Mask(self.x0, self.y0, self.w, self.h)
        out.data = array("f", [v * k for v in self.data])
        return out

    def shifted(self, dx, dy):
        out = Mask(self.x0 + dx, self.y0 + dy, self.w, self.h)
        out.data = self.data
        return out


# ------------------------------------------------------------------------------------------
# Canvas
# ------------------------------------------------------------------------------------------
class Canvas:
    """w x h premultiplied RGBA, channels as float arrays (0-1). precision: the array type code,
    "f" (32-bit floats, half the memory of the show's big pictures) or "d" (64-bit)."""

    def __init__(self, w, h, colour=(0.0, 0.0, 0.0), alpha=1.0, precision="f"):
        n = w * h
        self.w, self.h = w, h
        self.r = array(precision, [colour[0] * alpha]) * n
        self.g = array(precision, [colour[1] * alpha]) * n
        self.b = array(precision, [colour[2] * alpha]) * n
        self.a = array(precision, [alpha]) * n

    def copy(self):
        c = Canvas(0, 0)
        c.w, c.h = self.w, self.h
        c.r, c.g, c.b, c.a = array(self.r.typecode, self.r), array(self.g.typecode, self.g), \
            array(self.b.typecode, self.b), array(self.a.typecode, self.a)
        return c

    # Painting ---------------------------------------------------------------------------
    def paint(self, mask, paint, opacity=1.0, mode="over"):
        """Paints `paint` (an RGB or RGBA tuple, or a function (x, y) -> RGBA) through the mask.
        Modes: over (normal), add (light added, alpha unchanged where opaque), multiply."""
        W, H = self.w, self.h
        R, G, B, A = self.r, self.g, self.b, self.a
        const = not callable(paint)
        if const:
            pr, pg, pb = paint[0], paint[1], paint[2]
            pa = (paint[3] if len(paint) > 3 else 1.0) * opacity
        data, mw = mask.data, mask.w
        i0 = max(0, -mask.x0)
        i1 = min(mask.w, W - mask.x0)
        j0 = max(0, -mask.y0)
        j1 = min(mask.h, H - mask.y0)
        for j in range(j0, j1):
            y = mask.y0 + j
            mb = j * mw
            cb = y * W + mask.x0
            py = y + 0.5
            for i in range(i0, i1):
                cov = data[mb + i]
                if cov <= 0.0:
                    continue
                if not const:
                    pr, pg, pb, pa = paint(mask.x0 + i + 0.5, py)
                    pa *= opacity
                a = cov * pa
                if a <= 0.0:
                    continue
                k = cb + i
                if mode == "over":
                    inv = 1.0 - a
                    R[k] = pr * a + R[k] * inv
                    G[k] = pg * a + G[k] * inv
                    B[k] = pb * a + B[k] * inv
                    A[k] = a + A[k] * inv
                elif mode == "add":
                    v = R[k] + pr * a
                    R[k] = 1.0 if v > 1.0 else v
                    v = G[k] + pg * a
                    G[k] = 1.0 if v > 1.0 else v
                    v = B[k] + pb * a
                    B[k] = 1.0 if v > 1.0 else v
                    v = A[k] + a
                    A[k] = 1.0 if v > 1.0 else v
                elif mode == "multiply":
                    inv = 1.0 - a
                    R[k] *= inv + pr * a
                    G[k] *= inv + pg * a
                    B[k] *= inv + pb * a
                elif mode == "erase":
                    inv = 1.0 - a
                    R[k] *= inv
                    G[k] *= inv
                    B[k] *= inv
                    A[k] *= inv

    def fill(self, sdf, bbox, paint, opacity=1.0, mode="over", aa=1.0):
        self.paint(Mask.from_sdf(sdf, bbox, aa), paint, opacity, mode)

    def fill_outlined(self, sdf, bbox, paint, line, line_colour, opacity=1.0):
        """The shape with an outline of `line` pixels outside it (drawn first, below)."""
        x1, y1, x2, y2 = bbox
        self.fill(sd_offset(sdf, line), (x1 - line, y1 - line, x2 + line, y2 + line), line_colour, opacity)
        self.fill(sdf, bbox, paint, opacity)

    def glow(self, sdf, bbox, radius, colour, strength=1.0, mode="add", inside=1.0):
        x1, y1, x2, y2 = bbox
        r = radius * 3.0
        m = Mask.glow_from_sdf(sdf, (x1 - r, y1 - r, x2 + r, y2 + r), radius, inside)
        self.paint(m, colour, strength, mode)

    def rect(self, x1, y1, x2, y2, paint, opacity=1.0, mode="over"):
        """Axis-aligned box with integer edges, no anti-aliasing needed."""
        m = Mask(int(x1), int(y1), int(x2) - int(x1), int(y2) - int(y1))
        m.data = array("f", [1.0]) * (m.w * m.h)
        self.paint(m, paint, opacity, mode)

    def round_rect(self, x1, y1, x2, y2, r, paint, opacity=1.0, mode="over"):
        self.fill(sd_round_rect(x1, y1, x2, y2, r), (x1, y1, x2, y2), paint, opacity, mode)

    def circle(self, cx, cy, r, paint, opacity=1.0, mode="over"):
        self.fill(sd_circle(cx, cy, r), (cx - r, cy - r, cx + r, cy + r), paint, opacity, mode)

    def ellipse(self, cx, cy, rx, ry, paint, opacity=1.0, mode="over"):
        self.fill(sd_ellipse(cx, cy, rx, ry), (cx - rx, cy - ry, cx + rx, cy + ry), paint, opacity, mode)

    def polygon(self, pts, paint, opacity=1.0, mode="over"):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.fill(sd_polygon(pts), (min(xs), min(ys), max(xs), max(ys)), paint, opacity, mode)

    def strokes(self, polylines, width, paint, opacity=1.0, mode="over"):
        self.paint(Mask.from_strokes(polylines, width * 0.5), paint, opacity, mode)

    def line(self, x1, y1, x2, y2, width, paint, opacity=1.0, mode="over"):
        self.strokes([[(x1, y1), (x2, y2)]], width, paint, opacity, mode)

    def blit(self, src, x, y, opacity=1.0):
        """Source-over of another canvas at (x, y), whole pixels."""
        for j in range(src.h):
            ty = y + j
            if ty < 0 or ty >= self.h:
                continue
            for i in range(src.w):
                tx = x + i
                if tx < 0 or tx >= self.w:
                    continue
                s = j * src.w + i
                a = src.a[s] * opacity
                if a <= 0.0:
                    continue
                k = ty * self.w + tx
                inv = 1.0 - a
                self.r[k] = src.r[s] * opacity + self.r[k] * inv
                self.g[k] = src.g[s] * opacity + self.g[k] * inv
                self.b[k] = src.b[s] * opacity + self.b[k] * inv
                self.a[k] = a + self.a[k] * inv

    def blit_scaled(self, src, x, y, w, h, opacity=1.0):
        """Source-over of `src` stretched to w x h at (x, y), box-filtered (for shrinking)."""
        sx = src.w / w
        sy = src.h / h
        for j in range(h):
            ty = y + j
            if ty < 0 or ty >= self.h:
                continue
            ya, yb = j * sy, (j + 1) * sy
            for i in range(w):
                tx = x + i
                if tx < 0 or tx >= self.w:
                    continue
                xa, xb = i * sx, (i + 1) * sx
                acc = [0.0, 0.0, 0.0, 0.0]
                tot = 0.0
                yy = int(ya)
                while yy < yb and yy < src.h:
                    wy = min(yb, yy + 1) - max(ya, yy)
                    xx = int(xa)
                    while xx < xb and xx < src.w:
                        wx = min(xb, xx + 1) - max(xa, xx)
                        wgt = wx * wy
                        s = yy * src.w + xx
                        acc[0] += src.r[s] * wgt
                        acc[1] += src.g[s] * wgt
                        acc[2] += src.b[s] * wgt
                        acc[3] += src.a[s] * wgt
                        tot += wgt
                        xx += 1
                    yy += 1
                if tot <= 0:
                    continue
                a = acc[3] / tot * opacity
                if a <= 0:
                    continue
                k = ty * self.w + tx
                inv = 1.0 - a
                self.r[k] = acc[0] / tot * opacity + self.r[k] * inv
                self.g[k] = acc[1] / tot * opacity + self.g[k] * inv
                self.b[k] = acc[2] / tot * opacity + self.b[k] * inv
                self.a[k] = a + self.a[k] * inv

    def crop(self, x, y, w, h):
        c = Canvas(w, h, alpha=0.0, precision=self.r.typecode)
        for j in range(h):
            s = (y + j) * self.w + x
            d = j * w
            c.r[d:d + w] = self.r[s:s + w]
            c.g[d:d + w] = self.g[s:s + w]
            c.b[d:d + w] = self.b[s:s + w]
            c.a[d:d + w] = self.a[s:s + w]
        return c

    def grey(self, amount=1.0, dim=1.0):
        """Desaturates by `amount` and darkens by `dim`, in place."""
        for k in range(self.w * self.h):
            r, g, b = self.r[k], self.g[k], self.b[k]
            l = 0.3 * r + 0.59 * g + 0.11 * b
            self.r[k] = (r + (l - r) * amount) * dim
            self.g[k] = (g + (l - g) * amount) * dim
            self.b[k] = (b + (l - b) * amount) * dim

    # Output -----------------------------------------------------------------------------
    def to_bytes(self, channels):
        """Interleaved 8-bit rows, straight alpha (premultiplication undone). Values are rounded
        to the nearest byte, halves to the even one."""
        n = self.w * self.h
        if channels == 4:
            A = self.a
            r = bytearray(n)
            g = bytearray(n)
            b = bytearray(n)
            for k in range(n):
                a = A[k]
                if a <= 0.0:
                    continue
                inv = 255.0 / a if a < 1.0 else 255.0
                r[k] = _byte(self.r[k] * inv)
                g[k] = _byte(self.g[k] * inv)
                b[k] = _byte(self.b[k] * inv)
            a8 = bytes(_byte(v * 255.0) for v in A)
        else:
            r = bytes(_byte(v * 255.0) for v in self.r)
            g = bytes(_byte(v * 255.0) for v in self.g)
            b = bytes(_byte(v * 255.0) for v in self.b)
        out = bytearray(n * channels)
        out[0::channels] = r
        out[1::channels] = g
        out[2::channels] = b
        if channels == 4:
            out[3::channels] = a8
        return bytes(out)

    def save(self, path, channels=4, filtered=True):
        write_png(path, self.w, self.h, self.to_bytes(channels), channels, filtered)


def _byte(v):
    """0-255 from 0.0-255.0, rounded half to even, clamped."""
    v = round(v)
    return 0 if v < 0 else 255 if v > 255 else v


# ------------------------------------------------------------------------------------------
# PNG
# ------------------------------------------------------------------------------------------
_ABS_TABLE = bytes(min(b, 256 - b) for b in range(256))


def _bytewise_sub(a, b, width):
    """(a - b) mod 256 in every byte of two width-byte big integers, without loops."""
    h = int.from_bytes(b"\x80" * width, "big")
    full = (1 << (8 * width)) - 1
    return (((a | h) - (b & ~h & full)) ^ ((a ^ (b ^ full)) & h)) & full


def _bytewise_avg(a, b, width):
    """floor((a + b) / 2) in every byte."""
    low7 = int.from_bytes(b"\x7f" * width, "big")
    return (a & b) + (((a ^ b) >> 1) & low7)


def filter_rows(data, width, height, bpp):
    """PNG scanlines, each row filtered with whichever of none, sub, up and average leaves the
    smallest sum of absolute byte values (the usual heuristic)."""
    stride = width * bpp
    out = bytearray()
    prev = 0
    for y in range(height):
        row = data[y * stride:(y + 1) * stride]
        cur = int.from_bytes(row, "big")
        left = cur >> (8 * bpp)  # the byte bpp to the left, zero at the start of the row
        cands = [(0, row),
                 (1, _bytewise_sub(cur, left, stride).to_bytes(stride, "big"))]
        if y > 0:
            cands.append((2, _bytewise_sub(cur, prev, stride).to_bytes(stride, "big")))
            cands.append((3, _bytewise_sub(cur, _bytewise_avg(left, prev, stride), stride).to_bytes(stride, "big")))
        else:
            cands.append((3, _bytewise_sub(cur, (left >> 1) & int.from_bytes(b"\x7f" * stride, "big"),
                                            stride).to_bytes(stride, "big")))
        best = min(cands, key=lambda c: sum(c[1].translate(_ABS_TABLE)))
        out.append(best[0])
        out += best[1]
        prev = cur
    return bytes(out)


def unfiltered_rows(data, width, height, bpp):
    """PNG scanlines, every row with filter type 0 (none)."""
    stride = width * bpp
    return b"".join(b"\x00" + data[y * stride:(y + 1) * stride] for y in range(height))


def write_png(path, width, height, data, channels, filtered=True):
    """data: width * height * channels bytes, rows top to bottom (grey, RGB or RGBA, 8 bits).
    filtered: each row with the filter that suits it best; False writes every row unfiltered
    (bigger files; the demo pictures and the test machine's pictures are written so)."""
    colour_type = {1: 0, 3: 2, 4: 6}[channels]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = (filter_rows if filtered else unfiltered_rows)(data, width, height, channels)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))
