#!/usr/bin/env python3
"""Draws the interface's icons, panels and flags into one sprite sheet: content/ui/icons.png and its index
content/ui/icons.json (the toolkit's SpriteSheet format). Python 3 standard library only.

Every picture is a stack of shapes given as signed distance functions (pixels, negative inside), painted in order
with one pixel of anti-aliasing at the edge, in a small palette: a navy outline around white, gold, red, green and
blue fills. The order of SPRITES is the sprite index used by rich text (<sprite=2> is the coin): append new
pictures at the end, never reorder.

    tools/make_icons.py            # writes the two files
"""
import json
import math
import os
import struct
import zlib

INK = (43, 58, 85)
WHITE = (255, 255, 255)
GOLD = (247, 185, 40)
GOLD_DARK = (205, 134, 22)
RED = (229, 72, 77)
GREEN = (48, 164, 108)
BLUE = (62, 155, 220)
SKY = (150, 205, 240)
GREY = (160, 170, 186)
LIGHT = (226, 231, 238)
ORANGE = (245, 150, 40)
OUTLINE = 4.0  # navy outline width at 96 px


# Signed distance functions. Points are (x, y) with y up, origin at the picture's centre.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def capsule(ax, ay, bx, by, r):
    def f(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return f


def polygon(points):
    n = len(points)

    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            ex, ey = points[j][0] - points[i][0], points[j][1] - points[i][1]
            wx, wy = x - points[i][0], y - points[i][1]
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= points[i][1]
            c2 = y < points[j][1]
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def rounded(f, r):
    return lambda x, y: f(x, y) - r


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring(cx, cy, r, width):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - width / 2


def half_plane(nx, ny, offset):
    """Inside where nx·x + ny·y < offset (n of unit length)."""
    return lambda x, y: nx * x + ny * y - offset


def star_points(cx, cy, outer, inner, n=5, rotation=90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rotation + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def moved(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


def scaled(f, k):
    return lambda x, y: f(x / k, y / k) * k


def mirrored_x(f):
    return lambda x, y: f(-x, y)


# A picture: size and a list of (sdf, colour, alpha) layers painted in order.
class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.layers = []

    def paint(self, f, color, alpha=1.0):
        self.layers.append((f, color, alpha))
        return self

    def shape(self, f, fill, outline=INK, width=OUTLINE):
        """A filled shape with an outline around it."""
        if outline is not None:
            self.paint(rounded(f, width), outline)
        return self.paint(f, fill)

    def render(self):
        px = bytearray(self.w * self.h * 4)
        for j in range(self.h):
            y = self.h / 2 - (j + 0.5)
            for i in range(self.w):
                x = i + 0.5 - self.w / 2
                r = g = b = a = 0.0  # premultiplied
                for f, color, alpha in self.layers:
                    cover = max(0.0, min(1.0, 0.5 - f(x, y))) * alpha
                    if cover <= 0:
                        continue
                    r = color[0] * cover + r * (1 - cover)
                    g = color[1] * cover + g * (1 - cover)
                    b = color[2] * cover + b * (1 - cover)
                    a = cover + a * (1 - cover)
                o = (j * self.w + i) * 4
                if a > 0:
                    px[o] = min(255, round(r / a))
                    px[o + 1] = min(255, round(g / a))
                    px[o + 2] = min(255, round(b / a))
                    px[o + 3] = min(255, round(a * 255))
        return px


S = 96  # icon size


def icon():
    return Picture(S, S)


def person(p, cx, cy, k, fill):
    head = circle(cx, cy + 19 * k, 13 * k)
    shoulders = intersect(box(cx, cy - 18 * k, 27 * k, 24 * k, 21 * k), half_plane(0, -1, -(cy - 32 * k)))
    p.shape(union(head, shoulders), fill)


def passenger():
    p = icon()
    person(p, 0, 2, 1.15, WHITE)
    return p


def speed():
    p = icon()
    dial = intersect(circle(0, -12, 38), half_plane(0, -1, 12 - 2))
    p.shape(dial, WHITE)
    for a in (160, 125, 90, 55, 20):
        t = math.radians(a)
        p.paint(capsule(30 * math.cos(t), -12 + 30 * math.sin(t), 24 * math.cos(t), -12 + 24 * math.sin(t), 2.2), INK)
    t = math.radians(40)
    p.paint(capsule(0, -12, 26 * math.cos(t), -12 + 26 * math.sin(t), 4), RED)
    p.paint(circle(0, -12, 7), INK)
    return p


def coin():
    p = icon()
    p.shape(circle(0, 0, 38), GOLD)
    p.paint(ring(0, 0, 29, 4), GOLD_DARK)
    star = polygon(star_points(0, 0, 17, 7.5))
    p.paint(rounded(star, 1.5), GOLD_DARK)
    return p


def time():
    p = icon()
    p.shape(circle(0, 0, 37), WHITE)
    for k in range(12):
        t = math.radians(k * 30)
        r0 = 26 if k % 3 == 0 else 29
        p.paint(capsule(r0 * math.cos(t), r0 * math.sin(t), 32 * math.cos(t), 32 * math.sin(t), 2), INK)
    p.paint(capsule(0, 0, 0, 22, 3.5), INK)
    p.paint(capsule(0, 0, 15, -8, 3.5), INK)
    p.paint(circle(0, 0, 5), RED)
    return p


def level():
    p = icon()
    pin = union(circle(0, 10, 28), polygon([(-24, -4), (24, -4), (0, -42)]))
    p.shape(pin, RED)
    p.paint(circle(0, 10, 11), WHITE)
    return p


def airplane_shape():
    fuselage = capsule(0, -34, 0, 34, 7)
    wings = polygon([(-42, 0), (-7, 14), (7, 14), (42, 0), (42, -8), (7, -2), (-7, -2), (-42, -8)])
    tail = polygon([(-17, -36), (-6, -24), (6, -24), (17, -36), (17, -41), (-17, -41)])
    return union(fuselage, rounded(wings, 1.5), rounded(tail, 1.5))


def airplane(fill=WHITE):
    p = icon()
    p.shape(airplane_shape(), fill)
    p.paint(capsule(0, 22, 0, 28, 3.2), SKY if fill == WHITE else GOLD_DARK)
    return p


def golden_airplane():
    return airplane(GOLD)


def pause():
    p = icon()
    p.shape(union(box(-15, 0, 10, 32, 5), box(15, 0, 10, 32, 5)), WHITE)
    return p


def play():
    p = icon()
    p.shape(rounded(polygon([(-22, -30), (-22, 30), (30, 0)]), 5), WHITE)
    return p


def retry():
    p = icon()
    t = math.radians(25)
    gap = intersect(half_plane(-1, 0, 0), half_plane(math.sin(t), -math.cos(t), 0))  # x > 0, above the 25° line
    arc = subtract(ring(0, 0, 26, 11), gap)
    head = polygon([(4, 43), (4, 9), (30, 26)])
    shape = union(arc, rounded(head, 2))
    p.shape(shape, WHITE)
    return p


def exit_icon():
    p = icon()
    door = subtract(box(-12, 0, 24, 36, 5), box(-12, 0, 15, 27, 2))
    p.shape(door, WHITE)
    arrow = union(capsule(-8, 0, 26, 0, 5.5), rounded(polygon([(18, 16), (40, 0), (18, -16)]), 2))
    p.shape(arrow, GOLD)
    return p


def cancel_route():
    p = icon()
    p.shape(circle(0, 0, 38), RED)
    cross = union(capsule(-15, -15, 15, 15, 6), capsule(-15, 15, 15, -15, 6))
    p.paint(cross, WHITE)
    return p


def distress():
    p = icon()
    p.shape(circle(0, 0, 38), RED)
    p.paint(capsule(0, 20, 0, -4, 6.5), WHITE)
    p.paint(circle(0, -19, 6.5), WHITE)
    return p


def danger():
    p = icon()
    tri = rounded(polygon([(0, 36), (38, -30), (-38, -30)]), 5)
    p.shape(tri, ORANGE)
    p.paint(capsule(0, 14, 0, -6, 5.5), INK)
    p.paint(circle(0, -18, 5.5), INK)
    return p


def check():
    p = icon()
    p.shape(circle(0, 0, 38), GREEN)
    tick = union(capsule(-18, 0, -5, -13, 6), capsule(-5, -13, 20, 14, 6))
    p.paint(tick, WHITE)
    return p


def paint_hat(p, cx, cy, k, fill=GOLD, band=RED, ink=INK):
    """A hat seen from the side: a wide flat brim, a crown narrowing to a dented top, a band round its foot."""
    brim = capsule(cx - 36 * k, cy - 20 * k, cx + 36 * k, cy - 20 * k, 6 * k)
    crown = rounded(polygon([(cx - 22 * k, cy - 18 * k), (cx + 22 * k, cy - 18 * k), (cx + 17 * k, cy + 20 * k),
                             (cx - 17 * k, cy + 20 * k)]), 5 * k)
    crown = subtract(crown, circle(cx, cy + 36 * k, 12 * k))  # the dent in the top
    p.shape(union(brim, crown), fill, ink, OUTLINE)
    if band:
        p.paint(intersect(crown, box(cx, cy - 6 * k, 30 * k, 4.5 * k)), band)
    p.paint(capsule(cx - 30 * k, cy - 20 * k, cx + 30 * k, cy - 20 * k, 1.5 * k), ink, 0.25)  # the brim's edge


def paint_propeller_hat(p, cx, cy, k, colors=True):
    """A beanie with a propeller on top: stripes round a dome, a white rim, gold blades on a stalk."""
    dome = intersect(circle(cx, cy - 18 * k, 34 * k), half_plane(0, -1, -(cy - 16 * k)))
    rim = box(cx, cy - 21 * k, 38 * k, 5 * k, 4 * k)
    stalk = capsule(cx, cy + 16 * k, cx, cy + 26 * k, 3 * k)
    blades = union(rounded(polygon([(cx, cy + 30 * k), (cx - 32 * k, cy + 36 * k), (cx - 32 * k, cy + 26 * k)]), 3 * k),
                   rounded(polygon([(cx, cy + 30 * k), (cx + 32 * k, cy + 36 * k), (cx + 32 * k, cy + 26 * k)]), 3 * k))
    hub = circle(cx, cy + 30 * k, 5 * k)
    if not colors:
        p.shape(union(dome, rim, stalk, blades, hub), LIGHT)
        return
    p.shape(dome, RED)
    p.paint(intersect(dome, box(cx, cy, 9 * k, 40 * k)), GOLD)
    p.paint(intersect(dome, union(box(cx - 23 * k, cy, 5 * k, 40 * k), box(cx + 23 * k, cy, 5 * k, 40 * k))), BLUE)
    p.shape(rim, WHITE)
    p.shape(stalk, INK, None)
    p.shape(blades, GOLD)
    p.shape(hub, RED)


HAT_STEP = 100  # a hat is at most 88 wide: a clear gap between hats, none overlapping


def hats(n):
    """n hats in a row; the fourth is the propeller hat."""
    def make():
        p = Picture(S + (n - 1) * HAT_STEP, S)
        start = -(n - 1) * HAT_STEP / 2
        for i in range(n):
            if i == 3:
                paint_propeller_hat(p, start + i * HAT_STEP, 0, 1.0)
            else:
                paint_hat(p, start + i * HAT_STEP, 2, 1.05)
        return p
    return make


def propeller_hat():
    p = icon()
    paint_propeller_hat(p, 0, 0, 1.0)
    return p


def star(filled):
    def make():
        p = icon()
        shape = rounded(polygon(star_points(0, -2, 40, 17)), 3)
        if filled:
            p.shape(shape, GOLD)
            p.paint(rounded(polygon(star_points(-6, 6, 12, 5)), 1), (255, 225, 130), 0.8)
        else:
            p.shape(shape, LIGHT)
        return p
    return make


def lock():
    p = icon()
    shackle = intersect(ring(0, 8, 19, 9), half_plane(0, -1, -6))
    shackle = union(shackle, capsule(-19, 6, -19, 0, 4.5), capsule(19, 6, 19, 0, 4.5))
    p.shape(shackle, GREY)
    p.shape(box(0, -16, 30, 24, 7), GOLD)
    p.paint(union(circle(0, -12, 7), capsule(0, -14, 0, -26, 3.5)), GOLD_DARK)
    return p


def panel():
    p = Picture(64, 64)
    p.paint(box(0, 0, 31, 31, 20), WHITE)
    return p


def button():
    p = Picture(64, 64)
    p.paint(box(0, -2, 31, 30, 20), (200, 206, 216))
    p.paint(box(0, 2, 31, 30, 20), WHITE)
    return p


def disc():
    p = Picture(64, 64)
    p.paint(circle(0, 0, 31), WHITE)
    return p


def bar():
    p = Picture(32, 32)
    p.paint(box(0, 0, 15, 15, 8), WHITE)
    return p


# Contract categories: a coloured badge with a white sign, one colour a category.
PURPLE = (124, 92, 204)
TEAL = (36, 152, 142)


def badge(color):
    p = icon()
    p.shape(circle(0, 0, 40), color)
    return p


def contract_level():
    p = badge(GREEN)
    p.paint(rounded(capsule(-14, -26, -14, 26, 3.5), 0), WHITE)
    p.paint(rounded(polygon([(-12, 26), (22, 16), (-12, 4)]), 2.5), WHITE)
    p.paint(capsule(-24, -27, -4, -27, 3), WHITE)
    return p


def contract_rating():
    p = badge(PURPLE)
    p.shape(rounded(polygon(star_points(0, -2, 27, 11.5)), 2.5), GOLD, INK, 3)
    p.paint(rounded(polygon(star_points(-4, 3, 8, 3.4)), 1), (255, 225, 130), 0.8)
    return p


def contract_passengers():
    p = badge(BLUE)
    person(p, -11, -2, 0.62, WHITE)
    person(p, 11, -6, 0.62, WHITE)
    return p


def hexagon(cx, cy, r):
    return polygon([(cx + r * math.cos(math.radians(30 + 60 * k)), cy + r * math.sin(math.radians(30 + 60 * k)))
                    for k in range(6)])


def contract_region():
    p = badge(TEAL)
    p.paint(rounded(hexagon(0, -4, 24), 3), WHITE)
    p.paint(rounded(hexagon(0, -4, 17), 2), (120, 200, 120))
    pin = union(circle(0, 10, 11), polygon([(-9.5, 4), (9.5, 4), (0, -10)]))
    p.shape(pin, RED, INK, 3)
    p.paint(circle(0, 10, 4), WHITE)
    return p


def contract_coins():
    p = badge(ORANGE)
    for dy in (-16, -5, 6):
        p.shape(box(0, dy, 20, 5.5, 5.5), GOLD, INK, 3)
    p.shape(circle(0, 17, 12), GOLD, INK, 3)
    p.paint(ring(0, 17, 7.5, 2.5), GOLD_DARK)
    return p


def contract_daily():
    p = badge(RED)
    page = box(0, -4, 24, 24, 6)
    p.shape(page, WHITE, INK, 3)
    p.paint(intersect(page, half_plane(0, -1, -10)), INK)
    p.paint(capsule(-11, 14, -11, 24, 3.5), WHITE)
    p.paint(capsule(11, 14, 11, 24, 3.5), WHITE)
    tick = union(capsule(-11, -8, -3, -16, 4), capsule(-3, -16, 12, 0, 4))
    p.paint(tick, GREEN)
    return p


def spinner():
    """Three quarters of a ring with round ends; the message box turns it while it waits."""
    p = icon()
    a0, a1 = math.radians(10), math.radians(100)  # the open quarter lies between these
    gap = intersect(half_plane(math.sin(a0), -math.cos(a0), 0), half_plane(-math.sin(a1), math.cos(a1), 0))
    ends = union(circle(30 * math.cos(a0), 30 * math.sin(a0), 5), circle(30 * math.cos(a1), 30 * math.sin(a1), 5))
    p.shape(union(subtract(ring(0, 0, 30, 10), gap), ends), WHITE, INK, 3)
    return p


# Flags: 96 × 64, rounded corners and a thin outline, simplified emblems.
FW, FH = 96, 64


def flag(paint):
    def make():
        p = Picture(FW, FH)
        outer = box(0, 0, FW / 2 - 1, FH / 2 - 1, 7)
        p.paint(outer, INK)
        inner = box(0, 0, FW / 2 - 3, FH / 2 - 3, 5)
        for f, color in paint():
            p.paint(intersect(inner, f), color)
        return p
    return make


def everywhere(x, y):
    return -1000.0


def stripes_vertical(colors):
    w = FW / len(colors)
    return [(box(-FW / 2 + w * (i + 0.5), 0, w / 2 + 0.5, FH), c) for i, c in enumerate(colors)]


def stripes_horizontal(colors, weights=None):
    weights = weights or [1] * len(colors)
    total = sum(weights)
    out, top = [], FH / 2
    for c, wgt in zip(colors, weights):
        h = FH * wgt / total
        out.append((box(0, top - h / 2, FW, h / 2 + 0.5), c))
        top -= h
    return out


NORDIC_RED = (200, 16, 46)
FLAG_BLUE = (0, 57, 166)
FLAG_RED = (213, 43, 30)


def danish():
    return [(everywhere, NORDIC_RED), (box(-14, 0, 5, FH), WHITE), (box(0, 0, FW, 5), WHITE)]


def dutch():
    return stripes_horizontal([(174, 28, 40), WHITE, (33, 70, 139)])


def english():
    navy = (1, 33, 105)
    red = (200, 16, 46)
    diag1 = capsule(-FW / 2, -FH / 2, FW / 2, FH / 2, 7)
    diag2 = capsule(-FW / 2, FH / 2, FW / 2, -FH / 2, 7)
    red1 = capsule(-FW / 2, -FH / 2, FW / 2, FH / 2, 2.5)
    red2 = capsule(-FW / 2, FH / 2, FW / 2, -FH / 2, 2.5)
    return [(everywhere, navy), (union(diag1, diag2), WHITE), (union(red1, red2), red),
            (union(box(0, 0, 11, FH), box(0, 0, FW, 11)), WHITE), (union(box(0, 0, 6.5, FH), box(0, 0, FW, 6.5)), red)]


def russian():
    return stripes_horizontal([WHITE, (0, 57, 166), (213, 43, 30)])


def french():
    return stripes_vertical([(0, 85, 164), WHITE, (239, 65, 53)])


def german():
    return stripes_horizontal([(0, 0, 0), (221, 0, 0), (255, 206, 0)])


def italian():
    return stripes_vertical([(0, 146, 70), WHITE, (206, 43, 55)])


def spanish():
    return stripes_horizontal([(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1])


def portuguese():
    green, red = (0, 102, 0), (255, 0, 0)
    return [(everywhere, red), (box(-FW / 2 + 19, 0, 19, FH), green), (circle(-FW / 2 + 38, 0, 13), (255, 204, 0)),
            (circle(-FW / 2 + 38, 0, 8), red), (circle(-FW / 2 + 38, 0, 5), WHITE)]


def chinese():
    yellow = (255, 222, 0)
    big = polygon(star_points(-30, 14, 11, 4.3))
    small = [polygon(star_points(cx, cy, 4, 1.6, rotation=90 + rot)) for cx, cy, rot in
             ((-14, 24, 30), (-9, 17, 10), (-9, 8, -10), (-14, 2, -30))]
    return [(everywhere, (222, 41, 16)), (big, yellow)] + [(s, yellow) for s in small]


def japanese():
    return [(everywhere, WHITE), (circle(0, 0, 18), (188, 0, 45))]


def propeller_hat_empty():
    """The propeller hat's outline in grey: a slot the region's row still has to fill."""
    p = icon()
    paint_propeller_hat(p, 0, 0, 1.0, colors=False)
    return p


def caps_to_win():
    """Three grey hats: a level that is open and not won yet."""
    p = Picture(S + 2 * HAT_STEP, S)
    for i in range(3):
        paint_hat(p, (i - 1) * HAT_STEP, 2, 1.05, LIGHT, GREY, GREY)
    return p


def magnifier(plus):
    def make():
        p = icon()
        handle = capsule(14, -14, 34, -34, 8)
        p.shape(union(ring(-6, 6, 24, 10), handle), WHITE)
        p.paint(capsule(-18, 6, 6, 6, 4), INK)
        if plus:
            p.paint(capsule(-6, -6, -6, 18, 4), INK)
        return p
    return make


def settings():
    p = icon()
    teeth = [rounded(box(0, 0, 7, 38), 2)]
    gear = circle(0, 0, 28)
    for k in range(8):
        t = math.radians(k * 45)
        c, s_ = math.cos(t), math.sin(t)
        tooth = polygon([(c * 24 - s_ * 8, s_ * 24 + c * 8), (c * 40 - s_ * 6, s_ * 40 + c * 6),
                         (c * 40 + s_ * 6, s_ * 40 - c * 6), (c * 24 + s_ * 8, s_ * 24 - c * 8)])
        gear = union(gear, rounded(tooth, 2))
    p.shape(subtract(gear, circle(0, 0, 12)), WHITE)
    return p


def tower():
    p = icon()
    shaft = polygon([(-10, -40), (10, -40), (7, 10), (-7, 10)])
    cab = polygon([(-24, 10), (24, 10), (18, 30), (-18, 30)])
    roof = box(0, 34, 16, 4, 3)
    p.shape(union(rounded(shaft, 2), rounded(cab, 2), roof, capsule(0, 38, 0, 44, 2.5)), WHITE)
    p.paint(box(0, 20, 16, 5, 2), SKY)
    p.paint(box(0, -40, 26, 4, 2), INK)
    return p


def finger():
    """A hand pointing down, as at a button to press."""
    p = icon()
    index = capsule(-4, -36, -4, 4, 9)
    palm = box(6, 16, 20, 18, 10)
    knuckles = union(capsule(8, 6, 8, 18, 8), capsule(20, 6, 20, 18, 7))
    thumb = capsule(-14, 18, -24, 6, 7)
    p.shape(union(index, palm, knuckles, thumb), WHITE)
    p.paint(box(8, 38, 22, 5, 3), BLUE)
    return p


def path_dot():
    p = Picture(32, 32)
    p.shape(circle(0, 0, 10), WHITE, INK, 3)
    return p


LANGUAGES = [("danish", danish), ("dutch", dutch), ("english", english), ("russian", russian), ("french", french),
             ("german", german), ("italian", italian), ("spanish", spanish), ("portuguese", portuguese),
             ("chinese simplified", chinese), ("japanese", japanese)]

# Name, drawing, 9-slice border [left, bottom, right, top] or None. The index of each entry is its sprite number.
SPRITES = [
    ("passenger", passenger, None),        # 0
    ("speed", speed, None),                # 1
    ("coin", coin, None),                  # 2
    ("time", time, None),                  # 3
    ("level", level, None),                # 4
    ("airplane", airplane, None),          # 5
    ("goldenAirplane", golden_airplane, None),  # 6
    ("pause", pause, None),                # 7
    ("play", play, None),                  # 8
    ("retry", retry, None),                # 9
    ("exit", exit_icon, None),             # 10
    ("cancelRoute", cancel_route, None),   # 11
    ("distress", distress, None),          # 12
    ("danger", danger, None),              # 13
    ("hat1", hats(1), None),               # 14
    ("hat2", hats(2), None),               # 15
    ("hat3", hats(3), None),               # 16
    ("hat4", hats(4), None),               # 17
    ("propellerHat", propeller_hat, None), # 18
    ("check", check, None),                # 19
    ("starFilled", star(True), None),      # 20
    ("starEmpty", star(False), None),      # 21
    ("lock", lock, None),                  # 22
    ("panel", panel, [24, 24, 24, 24]),    # 23
    ("button", button, [24, 24, 24, 24]),  # 24
    ("circle", disc, None),                # 25
    ("bar", bar, [12, 12, 12, 12]),        # 26
] + [("flag " + name, flag(paint), None) for name, paint in LANGUAGES] + [  # 27…37
    ("contractLevel", contract_level, None),            # 38
    ("contractRating", contract_rating, None),          # 39
    ("contractPassengers", contract_passengers, None),  # 40
    ("contractRegion", contract_region, None),          # 41
    ("contractCoins", contract_coins, None),            # 42
    ("contractDaily", contract_daily, None),            # 43
    ("spinner", spinner, None),                         # 44
    ("propellerHatEmpty", propeller_hat_empty, None),  # 45
    ("levelOpen", caps_to_win, None),                  # 46
    ("zoomIn", magnifier(True), None),                 # 47
    ("zoomOut", magnifier(False), None),               # 48
    ("settings", settings, None),                      # 49
    ("tower", tower, None),                            # 50
    ("finger", finger, None),                          # 51
    ("pathDot", path_dot, None),                       # 52
]

SHEET_WIDTH = 1024
GAP = 2


def write_png(path, width, height, rgba):
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)  # no filter
        raw.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "content", "ui")
    os.makedirs(out_dir, exist_ok=True)
    pictures = [(name, draw(), border) for name, draw, border in SPRITES]

    # Rows left to right in index order.
    placed, x, y, row_height = [], GAP, GAP, 0
    for name, pic, border in pictures:
        if x + pic.w + GAP > SHEET_WIDTH:
            x, y, row_height = GAP, y + row_height + GAP, 0
        placed.append((name, pic, border, x, y))
        x += pic.w + GAP
        row_height = max(row_height, pic.h)
    height = 1
    while height < y + row_height + GAP:
        height *= 2

    sheet = bytearray(SHEET_WIDTH * height * 4)
    index = []
    for name, pic, border, px, py in placed:
        pixels = pic.render()
        for row in range(pic.h):
            o = ((py + row) * SHEET_WIDTH + px) * 4
            sheet[o:o + pic.w * 4] = pixels[row * pic.w * 4:(row + 1) * pic.w * 4]
        entry = {"name": name, "x": px, "y": py, "w": pic.w, "h": pic.h}
        if border:
            entry["border"] = border
        index.append(entry)

    write_png(os.path.join(out_dir, "icons.png"), SHEET_WIDTH, height, sheet)
    with open(os.path.join(out_dir, "icons.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "texture": "ui/icons.png",\n  "pixelsPerUnit": 1,\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in index))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
