#!/usr/bin/python3
# Makes the game's artwork in assets/ (title.svg, icon.svg, farewell-photo.svg); the SVGs are committed, and
# `make test` checks that they are still what this script draws.
"""Writes the three SVG pictures of the game.

Lettering is drawn from Liberation Sans Bold Italic (Debian's fonts-liberation2, SIL Open Font
Licence 1.1) and written as outline paths, so the pictures need no font at run time. Everything
else is drawn from numbers here; the little randomness (wood grain, disc placement) uses fixed seeds,
so running this again gives the same files byte for byte.

The SVGs keep to what Qt's SVG renderer draws (SVG Tiny 1.2): paths, basic shapes, groups,
transforms, linear and radial gradients, opacity. No filters, masks, clip paths, CSS or text.

The farewell photograph is kept as this code rather than edited as an SVG: its table, board and discs
are placed in centimetres and projected through one camera, so a change of view or of a disc's place is a
number here, where in the SVG it would be hundreds of paths redrawn by hand.

Usage, with Debian's python3-fonttools and fonts-liberation2 installed:
  tools/make-artwork.py          writes the three SVGs into assets/
  tools/make-artwork.py --check  draws them into a temporary folder and compares them with assets/: exit
                                 status 1, naming each file that differs, when they are not the same
"""

import filecmp
import math
import os
import random
import sys
import tempfile

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
# Liberation 2.1 either way: Debian 12 keeps it in fonts-liberation2's own folder (its fonts-liberation is the
# older 1.07), Debian 13 in fonts-liberation's, which fonts-liberation2 then only brings in.
FONT = next(
    (path for path in (f"/usr/share/fonts/truetype/{folder}/LiberationSans-BoldItalic.ttf"
                       for folder in ("liberation2", "liberation")) if os.path.exists(path)),
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
)
ARTWORK = ("title.svg", "icon.svg", "farewell-photo.svg")


def num(v, decimals):
    """A short decimal for SVG: at most `decimals` decimals, no trailing zeros."""
    s = f"{v:.{decimals}f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg_open(width, height, title):
    return [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
        f"<title>{title}</title>",
    ]


def write(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines + ["</svg>", ""]))
    return path


# ---------------------------------------------------------------------------------------------
# Lettering


class Lettering:
    DECIMALS = 2  # outlines at the title's scale need two decimals to keep their curves smooth

    def __init__(self, font_path):
        self.font = TTFont(font_path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.hmtx = self.font["hmtx"]

    def advance(self, text, tracking=0):
        return sum(self.hmtx[self.cmap[ord(c)]][0] for c in text) + tracking * (len(text) - 1)

    def path(self, text, x, baseline, sx, sy, tracking=0):
        """Outline of text as one SVG path: font units scaled by sx, sy, pen starting at x."""
        pen = SVGPathPen(self.glyphs, ntos=lambda v: num(v, self.DECIMALS))
        pen_x = 0
        for c in text:
            name = self.cmap[ord(c)]
            glyph_pen = TransformPen(pen, (sx, 0, 0, -sy, x + pen_x * sx, baseline))
            self.glyphs[name].draw(glyph_pen)
            pen_x += self.hmtx[name][0] + tracking
        return pen.getCommands()


# ---------------------------------------------------------------------------------------------
# Title picture: "Doublonix" as an embossed outline on the control panel's violet


def make_title(lettering, folder):
    width, height = 285, 101
    text = "Doublonix"
    tracking = -45
    sx = 270 / lettering.advance(text, tracking)
    sy = sx * 1.3  # a little taller than the face's own proportions, to fill the picture
    cap = 1484 * sy  # top of "D", "b", "l" and the dot of "i"
    advance = lettering.advance(text, tracking) * sx
    x = (width - advance) / 2 + 1.5  # the slant leans right: nudge the block so it looks centred
    baseline = (height + cap) / 2
    d = lettering.path(text, x, baseline, sx, sy, tracking)

    lines = svg_open(width, height, "Doublonix")
    lines += [
        '<rect x="0" y="0" width="285" height="101" fill="#9475C6"/>',
        # The letters are pressed into the violet: their faces stay the ground colour, a little shaded,
        # the outline is a groove whose upper-left wall is in shadow and whose lower-right wall catches
        # the light.
        f'<path d="{d}" fill="#8A6ABD" stroke="none"/>',
        f'<path d="{d}" transform="translate(1.1,1.1)" fill="none" stroke="#E9E0F7" '
        'stroke-width="1.5" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="#45286F" stroke-width="1.5" stroke-linejoin="round"/>',
    ]
    return write(folder, "title.svg", lines)


# ---------------------------------------------------------------------------------------------
# Application icon: a yellow pentomino on purple, on a 32-unit grid whose squares fall on whole
# pixels at 16, 32, 48, 64, 128 and 256 pixels


def make_icon(folder):
    cells = [(1, 0), (2, 0), (0, 1), (1, 1), (1, 2)]  # the F pentomino, three squares across
    unit, left, top = 8, 4, 4
    lines = svg_open(32, 32, "Doublonix")
    lines += [
        '<rect x="0" y="0" width="32" height="32" rx="3" ry="3" fill="#800080"/>',
    ]
    squares = []
    for cx, cy in cells:
        squares.append(f'<rect x="{left + cx * unit}" y="{top + cy * unit}" width="{unit}" height="{unit}"/>')
    lines.append('<g fill="#FFFF00">')
    lines += squares
    lines.append("</g>")
    # Thin seams between the squares, so the five squares read as such at large sizes.
    seams = [
        (left + 2 * unit, top, left + 2 * unit, top + unit),  # between (1,0) and (2,0)
        (left + unit, top + unit, left + unit, top + 2 * unit),  # between (0,1) and (1,1)
        (left + unit, top + unit, left + 2 * unit, top + unit),  # between (1,0) and (1,1)
        (left + unit, top + 2 * unit, left + 2 * unit, top + 2 * unit),  # between (1,1) and (1,2)
    ]
    lines.append('<g stroke="#B89600" stroke-width="0.6" stroke-linecap="butt" fill="none">')
    for x1, y1, x2, y2 in seams:
        lines.append(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"/>')
    lines.append("</g>")
    return write(folder, "icon.svg", lines)


# ---------------------------------------------------------------------------------------------
# Farewell picture: a game of the board game in progress, seen as in a snapshot taken at the table.
# The table, the board and everything lying on it are placed in centimetres on the table top and
# projected through a camera, so that the wood, the board and its discs share one perspective; the
# players across the table and the hands in front are drawn straight in picture coordinates.


class Camera:
    """Pinhole camera looking along +y and tilted down; x to the right, z up, table top at z = 0."""

    def __init__(self, position, pitch_degrees, focal, centre):
        self.x, self.y, self.z = position
        self.cos = math.cos(math.radians(pitch_degrees))
        self.sin = math.sin(math.radians(pitch_degrees))
        self.focal = focal
        self.cx, self.cy = centre

    def depth(self, x, y, z):
        return (y - self.y) * self.cos - (z - self.z) * self.sin

    def __call__(self, x, y, z=0.0):
        dy, dz = y - self.y, z - self.z
        depth = dy * self.cos - dz * self.sin
        up = dy * self.sin + dz * self.cos
        return (self.cx + self.focal * (x - self.x) / depth, self.cy - self.focal * up / depth)

    def scale(self, x, y, z=0.0):
        """Picture pixels per centimetre at that point."""
        return self.focal / self.depth(x, y, z)


def attrs(**kw):
    return " ".join(f'{k.rstrip("_").replace("_", "-")}="{v}"' for k, v in kw.items())


def path_of(points, decimals, close=True):
    head, *rest = points
    d = f"M{num(head[0], decimals)},{num(head[1], decimals)}" + "".join(
        f"L{num(x, decimals)},{num(y, decimals)}" for x, y in rest
    )
    return d + ("Z" if close else "")


def smooth_path(points, decimals, close=True):
    """A Catmull-Rom curve through the points, as cubic Béziers."""

    def num_(v):
        return num(v, decimals)

    n = len(points)
    d = f"M{num_(points[0][0])},{num_(points[0][1])}"
    last = n if close else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{num_(c1[0])},{num_(c1[1])} {num_(c2[0])},{num_(c2[1])} {num_(p2[0])},{num_(p2[1])}"
    return d + ("Z" if close else "")


def hull(points):
    """Convex hull, counter-clockwise (monotone chain)."""
    pts_ = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(pts_) < 3:
        return pts_

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts_:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts_):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def mix(c1, c2, t):
    a = [int(c1[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


class Picture:
    def __init__(self):
        self.defs = []
        self.body = []

    def add(self, line):
        self.body.append(line)

    def gradient(self, line):
        self.defs.append(line)


class FarewellPhoto:
    WIDTH, HEIGHT = 393, 265
    DECIMALS = 1  # drawn at a coarser scale than the lettering: one decimal is enough

    def __init__(self):
        self.cam = Camera((0, -85, 50), 28, 300, (196.5, 150))
        self.pic = Picture()
        self.rng = random.Random(20240611)
        # the board: centre, half side, turn on the table, height of its top
        self.board_turn = math.radians(-5)
        self.board_half = 24.0
        self.board_top = 1.8
        self.cell = 5.0

    def num(self, v):
        return num(v, self.DECIMALS)

    def path_of(self, points, close=True):
        return path_of(points, self.DECIMALS, close)

    def smooth_path(self, points, close=True):
        return smooth_path(points, self.DECIMALS, close)

    # -- helpers in table coordinates -------------------------------------------------------------

    def board_point(self, u, v, z):
        """A point given in board coordinates (centimetres from the board's centre)."""
        c, s = math.cos(self.board_turn), math.sin(self.board_turn)
        return (u * c - v * s, u * s + v * c, z)

    def circle(self, x, y, z, r, steps=36):
        return [self.cam(x + r * math.cos(2 * math.pi * k / steps), y + r * math.sin(2 * math.pi * k / steps), z)
                for k in range(steps)]

    def soft_shadow(self, outline, dx, dy, grow, opacity, layers=4):
        """Soft shadow of a flat outline on the table: a few growing layers of faint shade."""
        cx = sum(p[0] for p in outline) / len(outline)
        cy = sum(p[1] for p in outline) / len(outline)
        for k in range(layers):
            g = grow * (k + 1) / layers
            ring = []
            for x, y in outline:
                vx, vy = x - cx, y - cy
                n = math.hypot(vx, vy) or 1
                ring.append(self.cam(x + dx + vx / n * g, y + dy + vy / n * g, 0))
            self.pic.add(f'<path d="{self.path_of(ring)}" fill="#2B1407" fill-opacity="{self.num(opacity / layers * 1.6)}"/>')

    def disc(self, x, y, z, r, thickness, colour, shadow=True):
        """A playing disc lying flat with its bottom at height z."""
        side = {"red": "#7E1A17", "blue": "#17306E"}[colour]
        if shadow:
            sx, sy = self.cam(x + 0.35 * r, y - 0.45 * r, z)
            s = self.cam.scale(x, y, z)
            self.pic.add(f'<ellipse cx="{self.num(sx)}" cy="{self.num(sy)}" rx="{self.num(r * s * 1.08)}" ry="{self.num(r * s * 0.62)}" '
                         'fill="#2B1407" fill-opacity="0.28"/>')
        bottom = self.circle(x, y, z, r)
        top = self.circle(x, y, z + thickness, r)
        self.pic.add(f'<path d="{self.path_of(hull(bottom + top))}" fill="{side}"/>')
        self.pic.add(f'<path d="{self.path_of(top)}" fill="url(#disc-{colour})"/>')
        # a soft gleam on the top, towards the lamp
        hx, hy = self.cam(x - 0.25 * r, y + 0.3 * r, z + thickness)
        s = self.cam.scale(x, y, z)
        self.pic.add(f'<ellipse cx="{self.num(hx)}" cy="{self.num(hy)}" rx="{self.num(r * s * 0.42)}" ry="{self.num(r * s * 0.17)}" '
                     'fill="#FFFFFF" fill-opacity="0.38"/>')

    # -- the room behind the table ---------------------------------------------------------------

    def room(self):
        pic = self.pic
        pic.gradient('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#3B2A26"/><stop offset="1" stop-color="#6A4A37"/></linearGradient>')
        pic.gradient('<radialGradient id="window" cx="0.5" cy="0.5" r="0.5">'
                     '<stop offset="0" stop-color="#FFF3D6" stop-opacity="0.95"/>'
                     '<stop offset="0.55" stop-color="#FBE2B0" stop-opacity="0.55"/>'
                     '<stop offset="1" stop-color="#F5CF92" stop-opacity="0"/></radialGradient>')
        pic.gradient('<radialGradient id="bokeh" cx="0.5" cy="0.5" r="0.5">'
                     '<stop offset="0" stop-color="#FFE9B8" stop-opacity="0.55"/>'
                     '<stop offset="0.75" stop-color="#FFD98C" stop-opacity="0.35"/>'
                     '<stop offset="1" stop-color="#FFD98C" stop-opacity="0"/></radialGradient>')
        pic.add(f'<rect x="0" y="0" width="{self.WIDTH}" height="130" fill="url(#wall)"/>')
        # a window between the two players, out of focus
        pic.add('<rect x="128" y="-30" width="140" height="120" fill="url(#window)"/>')
        for x in (172, 222):  # the window's mullions, soft
            pic.add(f'<rect x="{x}" y="-10" width="5" height="92" fill="#8A6A50" fill-opacity="0.22"/>')
        pic.add('<rect x="140" y="30" width="116" height="5" fill="#8A6A50" fill-opacity="0.18"/>')
        # shelves of books on the right, out of focus
        books = ["#7D3B32", "#3E5C6B", "#B0893F", "#5A6B3A", "#8C5A7A", "#C9B27A", "#4B4066", "#9B4E2E"]
        for shelf_y in (12, 58):
            x = 318
            rng = random.Random(shelf_y)
            while x < 400:
                w = rng.uniform(5, 10)
                h = rng.uniform(26, 36)
                colour = rng.choice(books)
                pic.add(f'<rect x="{self.num(x)}" y="{self.num(shelf_y + 40 - h)}" width="{self.num(w)}" height="{self.num(h)}" '
                        f'rx="1.5" fill="{colour}" fill-opacity="0.55"/>')
                x += w + rng.uniform(0.5, 2)
            pic.add(f'<rect x="312" y="{shelf_y + 40}" width="90" height="5" fill="#2E1E16" fill-opacity="0.6"/>')
        # a plant on the left, out of focus: long leaves around a pot
        pic.add('<path d="M6,118L10,92L44,92L48,118Z" fill="#8A4B32" fill-opacity="0.6"/>')
        leaves = random.Random(5)
        for k in range(14):
            angle = -80 + k * 12 + leaves.uniform(-5, 5)
            length = leaves.uniform(38, 62)
            tone = leaves.choice(("#4F6B3A", "#5E7D44", "#6B8A4A", "#41592F"))
            pic.add(f'<ellipse cx="0" cy="{self.num(-length / 2)}" rx="{self.num(length * 0.16)}" ry="{self.num(length / 2)}" '
                    f'transform="translate(27,92) rotate({self.num(angle)})" fill="{tone}" '
                    f'fill-opacity="{self.num(leaves.uniform(0.35, 0.55))}"/>')
        # lights of the room, out of focus
        for cx, cy, r in ((150, 18, 9), (246, 10, 7), (300, 34, 6), (96, 14, 8), (352, 104, 5), (60, 100, 6)):
            pic.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#bokeh)"/>')

    # -- players across the table ----------------------------------------------------------------

    def seated_player(self, cx, head_y, skin, sweater, hair, hair_style, lean=0.0):
        """Head and shoulders of a player across the table; the table hides the rest."""
        pic = self.pic
        shade = mix(sweater, "#000000", 0.25)
        light = mix(sweater, "#FFFFFF", 0.12)
        shoulders_y = head_y + 28
        w = 50
        body = [(cx - w - 6, 140), (cx - w, shoulders_y + 12), (cx - w + 10, shoulders_y + 1),
                (cx - 12, shoulders_y - 4), (cx + 12, shoulders_y - 4), (cx + w - 10, shoulders_y + 1),
                (cx + w, shoulders_y + 12), (cx + w + 6, 140)]
        pic.add(f'<path d="{self.smooth_path(body, close=False)}Z" fill="{sweater}"/>')
        pic.add(f'<path d="{self.smooth_path(body, close=False)}Z" fill="url(#body-shade)"/>')
        for side in (-1, 1):  # the inner edge of each upper arm, down to the table
            pic.add(f'<path d="M{self.num(cx + side * (w - 14))},{shoulders_y + 18}Q{self.num(cx + side * (w - 19))},'
                    f'{shoulders_y + 34} {self.num(cx + side * (w - 17))},140" fill="none" stroke="{shade}" '
                    'stroke-width="1.6" stroke-opacity="0.45" stroke-linecap="round"/>')
        if hair_style == "long":  # hair falling behind the shoulders
            pic.add(f'<path d="M{self.num(cx - 21)},{head_y - 4}C{self.num(cx - 30)},{head_y + 22} {self.num(cx - 26)},{head_y + 40} '
                    f'{self.num(cx - 16)},{head_y + 42}Q{self.num(cx)},{head_y + 46} {self.num(cx + 16)},{head_y + 42}C{self.num(cx + 26)},{head_y + 40} '
                    f'{self.num(cx + 30)},{head_y + 22} {self.num(cx + 21)},{head_y - 4}Z" fill="{hair}"/>')
        # neck and collar
        neck_shade = mix(skin, "#5A2E1A", 0.3)
        pic.add(f'<rect x="{self.num(cx - 7)}" y="{head_y + 12}" width="14" height="{shoulders_y - head_y - 8}" '
                f'rx="3" fill="{neck_shade}"/>')
        pic.add(f'<path d="M{self.num(cx - 13)},{shoulders_y - 4}Q{self.num(cx)},{shoulders_y + 8} {self.num(cx + 13)},{shoulders_y - 4}" '
                f'fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round"/>')
        # head, tilted a little as the player looks down at the cards
        pic.add(f'<g transform="translate({self.num(cx)},{head_y}) rotate({self.num(lean)})">')
        pic.add(f'<ellipse cx="-17" cy="2" rx="3.5" ry="5" fill="{skin}"/>')
        pic.add(f'<ellipse cx="17" cy="2" rx="3.5" ry="5" fill="{skin}"/>')
        pic.add(f'<ellipse cx="0" cy="0" rx="17" ry="20" fill="{skin}"/>')
        # soft shade on the lower face, since the lamp is above
        pic.add(f'<path d="M-16,5Q-12,20 0,20Q12,20 16,5Q10,16 0,16Q-10,16 -16,5Z" fill="{neck_shade}" fill-opacity="0.35"/>')
        if hair_style == "short":
            pic.add(f'<path d="M-18,2C-20,-14 -10,-23 1,-22C12,-22 20,-15 18,2C16,-6 12,-10 6,-11'
                    f'C0,-8 -8,-8 -13,-11C-16,-8 -17,-4 -18,2Z" fill="{hair}"/>')
        elif hair_style == "long":
            pic.add(f'<path d="M-19,6C-21,-14 -10,-23 1,-22C13,-22 21,-13 19,6C17,-2 14,-8 9,-12'
                    f'C3,-6 -6,-7 -12,-12C-16,-8 -18,-2 -19,6Z" fill="{hair}"/>')
        elif hair_style == "curly":
            for hx, hy, hr in ((-13, -10, 8), (-5, -16, 9), (5, -16, 9), (13, -10, 8), (17, -2, 5.5), (-17, -2, 5.5),
                               (0, -19, 7)):
                pic.add(f'<circle cx="{hx}" cy="{hy}" r="{hr}" fill="{hair}"/>')
        # face: eyes lowered to the cards, cheeks, a smile
        feature = "#3A2418"
        pic.add(f'<path d="M-10,2Q-6.5,5 -3,2M3,2Q6.5,5 10,2" fill="none" stroke="{feature}" stroke-width="1.3" '
                'stroke-linecap="round"/>')
        pic.add(f'<path d="M-11,-4Q-7,-6 -3,-4.5M3,-4.5Q7,-6 11,-4" fill="none" stroke="{hair}" stroke-width="1.4" '
                'stroke-linecap="round"/>')
        pic.add('<ellipse cx="-10" cy="8.5" rx="3.5" ry="2.2" fill="#E8746A" fill-opacity="0.35"/>')
        pic.add('<ellipse cx="10" cy="8.5" rx="3.5" ry="2.2" fill="#E8746A" fill-opacity="0.35"/>')
        pic.add(f'<path d="M-5,11Q0,15.5 5,11" fill="none" stroke="{feature}" stroke-width="1.4" stroke-linecap="round"/>')
        pic.add("</g>")

    # -- the table ------------------------------------------------------------------------------

    def table(self):
        pic, cam = self.pic, self.cam
        near, far = -50.0, 48.0
        plank = 13.0
        pic.gradient('<linearGradient id="table-shade" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#3A1E0C" stop-opacity="0.35"/>'
                     '<stop offset="0.35" stop-color="#3A1E0C" stop-opacity="0"/>'
                     '<stop offset="1" stop-color="#3A1E0C" stop-opacity="0.25"/></linearGradient>')
        rng = random.Random(7)
        base = ["#B8753F", "#C0814A", "#AE6C38", "#BD7B43", "#B47140", "#C58A52"]
        x = -10 * plank + 3.0
        edges = []
        while x < 10 * plank:
            x0, x1 = x, x + plank
            corners = [cam(x0, near), cam(x1, near), cam(x1, far), cam(x0, far)]
            colour = rng.choice(base)
            if max(p[0] for p in corners) < 0 or min(p[0] for p in corners) > self.WIDTH:
                edges.append(x1)  # a plank wholly outside the picture
                x = x1
                continue
            pic.add(f'<path d="{self.path_of(corners)}" fill="{colour}"/>')
            # the grain: long wavy lines running along the plank
            for k in range(7):
                t = (k + 0.5 + rng.uniform(-0.3, 0.3)) / 7
                amp = rng.uniform(0.2, 0.9)
                freq = rng.uniform(0.05, 0.12)
                phase = rng.uniform(0, 6.3)
                line = []
                y = near
                while y <= far + 0.01:
                    gx = x0 + plank * t + amp * math.sin(freq * y + phase) + 0.3 * math.sin(0.31 * y + k)
                    gx = min(max(gx, x0 + 0.3), x1 - 0.3)
                    line.append(cam(gx, y))
                    y += 6.0
                dark = rng.random() < 0.6
                col = "#6E3B17" if dark else "#E1A66A"
                op = rng.uniform(0.18, 0.4) if dark else rng.uniform(0.15, 0.3)
                width = rng.uniform(0.5, 1.1)
                pic.add(f'<path d="{self.smooth_path(line, close=False)}" fill="none" stroke="{col}" '
                        f'stroke-opacity="{self.num(op)}" stroke-width="{self.num(width)}"/>')
            # now and then a knot
            if rng.random() < 0.3:
                kx, ky = x0 + plank * rng.uniform(0.3, 0.7), rng.uniform(-40, 40)
                for r, op in ((1.6, 0.35), (1.1, 0.35), (0.6, 0.55)):
                    ring = [cam(kx + r * 1.6 * math.cos(a / 18 * math.pi), ky + r * 2.6 * math.sin(a / 18 * math.pi))
                            for a in range(36)]
                    pic.add(f'<path d="{self.path_of(ring)}" fill="#6E3B17" fill-opacity="{op}"/>')
            edges.append(x1)
            x = x1
        for xe in edges[:-1]:  # the seams between planks, each with a lit bevel on one side
            a, b = cam(xe, near), cam(xe, far)
            if max(a[0], b[0]) < -2 or min(a[0], b[0]) > self.WIDTH + 2:
                continue
            pic.add(f'<path d="M{self.num(a[0])},{self.num(a[1])}L{self.num(b[0])},{self.num(b[1])}" stroke="#3C1F0B" stroke-width="1.1" '
                    'stroke-opacity="0.7" fill="none"/>')
            a, b = cam(xe + 0.35, near), cam(xe + 0.35, far)
            pic.add(f'<path d="M{self.num(a[0])},{self.num(a[1])}L{self.num(b[0])},{self.num(b[1])}" stroke="#F2C48E" stroke-width="0.6" '
                    'stroke-opacity="0.35" fill="none"/>')
        top_y = cam(0, far)[1]
        pic.add(f'<rect x="0" y="{self.num(top_y)}" width="{self.WIDTH}" height="{self.num(self.HEIGHT - top_y)}" '
                'fill="url(#table-shade)"/>')
        # the rounded far edge of the table top catches the light
        pic.add(f'<rect x="0" y="{self.num(top_y - 0.5)}" width="{self.WIDTH}" height="1.6" fill="#F6CB92" fill-opacity="0.55"/>')
        pic.add(f'<rect x="0" y="{self.num(top_y - 2.5)}" width="{self.WIDTH}" height="2" fill="#5A3019" fill-opacity="0.7"/>')
        self.table_far_y = top_y

    # -- the board ------------------------------------------------------------------------------

    def board(self, discs):
        pic, cam = self.pic, self.cam
        h, top = self.board_half, self.board_top
        corners = [(-h, -h), (h, -h), (h, h), (-h, h)]
        footprint = [self.board_point(u, v, 0)[:2] for u, v in corners]
        self.soft_shadow(footprint, 1.2, -1.8, 2.4, 0.55, layers=5)
        # the sides that face the camera
        for i in range(4):
            (u0, v0), (u1, v1) = corners[i], corners[(i + 1) % 4]
            a0, a1 = self.board_point(u0, v0, 0), self.board_point(u1, v1, 0)
            mx, my = (a0[0] + a1[0]) / 2, (a0[1] + a1[1]) / 2
            nx, ny = mx, my  # the board is centred on the origin, so the outward normal points the same way
            if nx * (cam.x - mx) + ny * (cam.y - my) <= 0:
                continue
            quad = [cam(*a0), cam(*a1), cam(a1[0], a1[1], top), cam(a0[0], a0[1], top)]
            shade = "#4A2A16" if abs(u0 - u1) > 1 else "#3A2010"
            pic.add(f'<path d="{self.path_of(quad)}" fill="{shade}"/>')
        # the frame and the playing field
        top_outline = [cam(*self.board_point(u, v, top)) for u, v in corners]
        pic.add(f'<path d="{self.path_of(top_outline)}" fill="url(#board-frame)"/>')
        pic.gradient('<linearGradient id="board-frame" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#6E3F22"/><stop offset="1" stop-color="#8E5630"/></linearGradient>')
        inner = h - 2.0
        field = [cam(*self.board_point(u * inner / h, v * inner / h, top)) for u, v in corners]
        pic.gradient('<linearGradient id="board-field" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#E9DCB9"/><stop offset="1" stop-color="#F6ECD2"/></linearGradient>')
        pic.add(f'<path d="{self.path_of(field)}" fill="url(#board-field)"/>')
        # a light bevel along the near inner edge of the frame
        a = cam(*self.board_point(-inner, -inner, top))
        b = cam(*self.board_point(inner, -inner, top))
        pic.add(f'<path d="M{self.num(a[0])},{self.num(a[1] + 0.8)}L{self.num(b[0])},{self.num(b[1] + 0.8)}" stroke="#C98A56" '
                'stroke-width="1" fill="none"/>')
        # the grid
        n = 8
        lines = []
        for k in range(n + 1):
            t = -inner + k * (2 * inner / n)
            p0, p1 = cam(*self.board_point(t, -inner, top)), cam(*self.board_point(t, inner, top))
            q0, q1 = cam(*self.board_point(-inner, t, top)), cam(*self.board_point(inner, t, top))
            lines.append(f"M{self.num(p0[0])},{self.num(p0[1])}L{self.num(p1[0])},{self.num(p1[1])}")
            lines.append(f"M{self.num(q0[0])},{self.num(q0[1])}L{self.num(q1[0])},{self.num(q1[1])}")
        pic.add(f'<path d="{"".join(lines)}" stroke="#A88D62" stroke-width="0.7" fill="none"/>')
        # the wells, then the discs, from the far rows to the near ones
        pitch = 2 * inner / n
        pic.gradient('<linearGradient id="well" x1="0" y1="0" x2="0" y2="1">'
                     '<stop offset="0" stop-color="#BBA57A"/><stop offset="1" stop-color="#EDE1C2"/></linearGradient>')
        for row in range(n - 1, -1, -1):
            for col in range(n):
                u = -inner + (col + 0.5) * pitch
                v = -inner + (row + 0.5) * pitch
                x, y, _ = self.board_point(u, v, top)
                pic.add(f'<path d="{self.path_of(self.circle(x, y, top, 1.95, 28))}" fill="url(#well)"/>')
        for row in range(n - 1, -1, -1):
            for col in range(n):
                colour = discs.get((col, row))
                if colour:
                    u = -inner + (col + 0.5) * pitch
                    v = -inner + (row + 0.5) * pitch
                    x, y, _ = self.board_point(u, v, top)
                    self.disc(x, y, top - 0.1, 2.1, 0.8, colour)
        self.pitch, self.inner = pitch, inner

    def cell_centre(self, col, row, z=None):
        u = -self.inner + (col + 0.5) * self.pitch
        v = -self.inner + (row + 0.5) * self.pitch
        return self.board_point(u, v, self.board_top if z is None else z)

    # -- things on the table ---------------------------------------------------------------------

    def disc_stack(self, x, y, count, colour):
        self.soft_shadow(self.circle_outline(x, y, 2.2), 0.6, -1.0, 1.0, 0.45, layers=3)
        for k in range(count):
            self.disc(x + 0.15 * math.sin(k * 2.1), y + 0.15 * math.cos(k * 1.7), k * 0.75, 1.9, 0.75, colour,
                      shadow=False)

    def circle_outline(self, x, y, r, steps=24):
        return [(x + r * math.cos(2 * math.pi * k / steps), y + r * math.sin(2 * math.pi * k / steps))
                for k in range(steps)]

    def card_deck(self, x, y, turn, count):
        """A pile of cards lying face down on the table."""
        cam = self.cam
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        w, h = 3.2, 4.5

        def corner(u, v, z):
            return cam(x + u * c - v * s, y + u * s + v * c, z)

        outline = [(x + u * c - v * s, y + u * s + v * c) for u, v in ((-w, -h), (w, -h), (w, h), (-w, h))]
        self.soft_shadow(outline, 0.8, -1.2, 1.2, 0.5, layers=3)
        thick = count * 0.06
        quads = [[corner(-w, -h, 0), corner(w, -h, 0), corner(w, -h, thick), corner(-w, -h, thick)],
                 [corner(w, -h, 0), corner(w, h, 0), corner(w, h, thick), corner(w, -h, thick)]]
        for q in quads:
            self.pic.add(f'<path d="{self.path_of(q)}" fill="#E9E1CF"/>')
        for k in range(1, count, 3):  # the edges of the cards in the pile
            z = k * 0.06
            a, b, d = corner(-w, -h, z), corner(w, -h, z), corner(w, h, z)
            self.pic.add(f'<path d="M{self.num(a[0])},{self.num(a[1])}L{self.num(b[0])},{self.num(b[1])}L{self.num(d[0])},{self.num(d[1])}" '
                         'fill="none" stroke="#B9AE96" stroke-width="0.4"/>')
        top = [corner(-w, -h, thick), corner(w, -h, thick), corner(w, h, thick), corner(-w, h, thick)]
        self.pic.add(f'<path d="{self.path_of(top)}" fill="#7E2630"/>')
        inset = [corner(-w + 0.5, -h + 0.5, thick), corner(w - 0.5, -h + 0.5, thick), corner(w - 0.5, h - 0.5, thick),
                 corner(-w + 0.5, h - 0.5, thick)]
        self.pic.add(f'<path d="{self.path_of(inset)}" fill="none" stroke="#E8C77A" stroke-width="0.7"/>')
        mid = [corner(0, -2.2, thick), corner(1.6, 0, thick), corner(0, 2.2, thick), corner(-1.6, 0, thick)]
        self.pic.add(f'<path d="{self.path_of(mid)}" fill="#E8C77A" fill-opacity="0.85"/>')

    def mug(self, x, y):
        cam, pic = self.cam, self.pic
        r, height = 4.2, 9.5
        self.soft_shadow(self.circle_outline(x, y, r), 1.5, -2.2, 2.0, 0.5, layers=4)
        pic.gradient('<linearGradient id="mug" x1="0" y1="0" x2="1" y2="0">'
                     '<stop offset="0" stop-color="#2F6F73"/><stop offset="0.35" stop-color="#5BA3A3"/>'
                     '<stop offset="1" stop-color="#1F4B50"/></linearGradient>')
        bottom = self.circle(x, y, 0, r)
        top = self.circle(x, y, height, r)
        # handle on the right
        hx0, hy0 = cam(x + r * 0.95, y, height * 0.78)
        hx1, hy1 = cam(x + r * 0.95, y, height * 0.25)
        s = cam.scale(x, y, height / 2)
        pic.add(f'<path d="M{self.num(hx0)},{self.num(hy0)}C{self.num(hx0 + 4.2 * s)},{self.num(hy0 - 0.5 * s)} {self.num(hx1 + 4.2 * s)},'
                f'{self.num(hy1 + 0.5 * s)} {self.num(hx1)},{self.num(hy1)}" fill="none" stroke="#2A6366" '
                f'stroke-width="{self.num(1.3 * s)}" stroke-linecap="round"/>')
        pic.add(f'<path d="{self.path_of(hull(bottom + top))}" fill="url(#mug)"/>')
        pic.add(f'<path d="{self.path_of(top)}" fill="#6DB3B0"/>')
        inside = self.circle(x, y, height, r * 0.86)
        pic.add(f'<path d="{self.path_of(inside)}" fill="#4A2A18"/>')
        coffee = self.circle(x, y - 0.4, height, r * 0.8)
        pic.add(f'<path d="{self.path_of(coffee)}" fill="#6B3A1E"/>')

    # -- cards and hands --------------------------------------------------------------------------

    def card(self, w, h, face, seed):
        """One card, drawn in its own coordinates: bottom centre at the origin, standing up."""
        pic = self.pic
        x, y = -w / 2, -h
        rad = w * 0.08
        pic.add(f'<rect x="{self.num(x)}" y="{self.num(y)}" width="{self.num(w)}" height="{self.num(h)}" rx="{self.num(rad)}" '
                f'fill="{"#FBF6EA" if face else "#7E2630"}" stroke="#5A4A3A" stroke-width="{self.num(w * 0.012)}" '
                'stroke-opacity="0.5"/>')
        if not face:
            m = w * 0.09
            pic.add(f'<rect x="{self.num(x + m)}" y="{self.num(y + m)}" width="{self.num(w - 2 * m)}" height="{self.num(h - 2 * m)}" '
                    f'rx="{self.num(rad * 0.6)}" fill="none" stroke="#E8C77A" stroke-width="{self.num(w * 0.035)}"/>')
            cy = y + h / 2
            pic.add(f'<path d="M0,{self.num(cy - h * 0.2)}L{self.num(w * 0.22)},{self.num(cy)}L0,{self.num(cy + h * 0.2)}'
                    f'L{self.num(-w * 0.22)},{self.num(cy)}Z" fill="#E8C77A"/>')
            return
        # the face: a small pattern of discs to be made on the board, and two corner pips
        rng = random.Random(seed)
        cells = rng.sample(range(9), rng.randint(3, 5))
        step = w * 0.22
        ox, oy = 0, y + h * 0.52
        pic.add(f'<rect x="{self.num(ox - 1.5 * step)}" y="{self.num(oy - 1.5 * step)}" width="{self.num(3 * step)}" '
                f'height="{self.num(3 * step)}" fill="#EFE4C6" stroke="#B59C70" stroke-width="{self.num(w * 0.015)}"/>')
        for k in range(9):
            cx = ox + (k % 3 - 1) * step
            cy = oy + (k // 3 - 1) * step
            if k in cells:
                colour = "#C4302B" if rng.random() < 0.5 else "#2B57B5"
                pic.add(f'<circle cx="{self.num(cx)}" cy="{self.num(cy)}" r="{self.num(step * 0.36)}" fill="{colour}"/>')
            else:
                pic.add(f'<circle cx="{self.num(cx)}" cy="{self.num(cy)}" r="{self.num(step * 0.18)}" fill="#CDBB92"/>')
        pip = "#C4302B" if seed % 2 else "#2B57B5"
        pic.add(f'<circle cx="{self.num(x + w * 0.16)}" cy="{self.num(y + w * 0.16)}" r="{self.num(w * 0.07)}" fill="{pip}"/>')
        pic.add(f'<circle cx="{self.num(-x - w * 0.16)}" cy="{self.num(-w * 0.16)}" r="{self.num(w * 0.07)}" fill="{pip}"/>')

    def fan(self, px, py, w, h, angles, face, seed, tilt=0.0):
        for i, a in enumerate(angles):
            self.pic.add(f'<g transform="translate({self.num(px)},{self.num(py)}) rotate({self.num(a + tilt)}) translate(0,{self.num(h * 0.12)})">')
            self.card(w, h, face, seed + i)
            self.pic.add("</g>")

    def limb(self, points, width, colour, outline=None):
        """An arm or a finger: a thick stroke with round ends, with a darker edge."""
        d = self.smooth_path(points, close=False) if len(points) > 2 else self.path_of(points, close=False)
        if outline:
            self.pic.add(f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{self.num(width + 1.2)}" '
                         'stroke-linecap="round" stroke-linejoin="round"/>')
        self.pic.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{self.num(width)}" '
                     'stroke-linecap="round" stroke-linejoin="round"/>')

    def far_hands(self, cx, py, skin, sweater, scale, seed):
        """A player across the table holding a fan of cards with both hands, elbows on the table."""
        shade = mix(sweater, "#000000", 0.3)
        skin_dark = mix(skin, "#4A2412", 0.35)
        s = scale
        # forearms from the elbows, which rest on the table just past its edge, to the hands
        elbow_y = self.table_far_y + 7 * s
        for side in (-1, 1):
            self.limb([(cx + side * 47 * s, elbow_y), (cx + side * 30 * s, py + 2 * s),
                       (cx + side * 9 * s, py + 4 * s)], 15 * s, sweater, shade)
        # the fan, seen from behind
        self.fan(cx, py, 17 * s, 24 * s, [-28, -14, 0, 14, 28], False, seed)
        # fingers across the back of the cards, thumbs hidden on the other side
        for side in (-1, 1):
            hx = cx + side * 6 * s
            self.pic.add(f'<ellipse cx="{self.num(hx)}" cy="{self.num(py + 2 * s)}" rx="{self.num(6.5 * s)}" ry="{self.num(5.5 * s)}" '
                         f'fill="{skin}" stroke="{skin_dark}" stroke-width="{self.num(0.6 * s)}"/>')
            for k in range(3):
                fy = py - (2 + 3.2 * k) * s
                self.limb([(hx - side * 1 * s, fy + 1.5 * s), (hx + side * 5.5 * s, fy - 0.5 * s)], 3.2 * s, skin,
                          skin_dark)

    def near_hand_with_fan(self, arm_from, px, py, skin, sleeve, tilt, seed):
        """A near player's hand holding a fan of cards whose faces we see over the shoulder."""
        skin_dark = mix(skin, "#4A2412", 0.35)
        shade = mix(sleeve, "#000000", 0.3)
        # the forearm coming in from the edge of the picture
        self.limb([arm_from, ((arm_from[0] + px) / 2, (arm_from[1] + py) / 2 + 14), (px - 4, py + 22)], 34, sleeve,
                  shade)
        self.pic.add(f'<path d="M{self.num(px - 18)},{self.num(py + 18)}Q{self.num(px - 2)},{self.num(py + 30)} {self.num(px + 14)},{self.num(py + 14)}" '
                     f'fill="none" stroke="{mix(sleeve, "#FFFFFF", 0.2)}" stroke-width="5" stroke-linecap="round"/>')
        # fingers behind the cards, the tips showing past their right edge
        self.pic.add(f'<g transform="translate({self.num(px)},{self.num(py)}) rotate({self.num(tilt)})">')
        for k, (fx, fy) in enumerate(((30, -30), (32, -20), (30, -10))):
            self.limb([(4, -6 - 4 * k), (fx, fy)], 8.5, skin, skin_dark)
        self.pic.add("</g>")
        self.fan(px, py, 44, 64, [-34, -20, -6, 8, 22], True, seed, tilt)
        # the palm and the thumb in front, holding the fan at its pivot
        self.pic.add(f'<g transform="translate({self.num(px)},{self.num(py)}) rotate({self.num(tilt)})">')
        self.pic.add(f'<path d="M-16,6C-18,20 -6,30 8,28C20,26 22,14 18,4C12,-2 -10,-4 -16,6Z" fill="{skin}" '
                     f'stroke="{skin_dark}" stroke-width="1"/>')
        self.limb([(-4, 8), (2, -4), (8, -14)], 10, skin, skin_dark)
        self.pic.add('<ellipse cx="0" cy="0" rx="3" ry="2.2" transform="translate(8.5,-14.5) rotate(-40)" '
                     'fill="#F3D3C1" fill-opacity="0.8"/>')
        self.pic.add("</g>")

    def reaching_hand(self, arm_from, target, skin, sleeve):
        """A near player's right hand coming in to put a disc on the board, pinching it between thumb and
        index finger; the back of the hand faces the camera."""
        cam, pic = self.cam, self.pic
        skin_dark = mix(skin, "#4A2412", 0.35)
        skin_light = mix(skin, "#FFFFFF", 0.18)
        shade = mix(sleeve, "#000000", 0.3)
        x, y, z = target
        lift = 5.5  # the disc is held a little above its well
        # its shadow on the board first
        sx, sy = cam(x + 0.5, y - 1.0, self.board_top)
        s = cam.scale(x, y, z)
        pic.add(f'<ellipse cx="{self.num(sx)}" cy="{self.num(sy)}" rx="{self.num(2.2 * s)}" ry="{self.num(1.25 * s)}" '
                'fill="#2B1407" fill-opacity="0.25"/>')
        dx, dy = cam(x, y, z + lift)
        turn = 28  # the hand points from the lower right towards the disc
        c, sn = math.cos(math.radians(turn)), math.sin(math.radians(turn))

        def at(u, v):
            return (dx + u * c - v * sn, dy + u * sn + v * c)

        # the sleeve, from the edge of the picture to the wrist
        wrist = at(52, 4)
        self.limb([arm_from, ((arm_from[0] + wrist[0]) / 2 + 8, (arm_from[1] + wrist[1]) / 2 + 10), at(62, 6)], 30,
                  sleeve, shade)
        cuff = [at(56, -12), at(60, 6), at(56, 22)]
        pic.add(f'<path d="{self.smooth_path(cuff, close=False)}" fill="none" stroke="{mix(sleeve, "#FFFFFF", 0.22)}" '
                'stroke-width="5" stroke-linecap="round"/>')
        pic.add(f'<g transform="translate({self.num(dx)},{self.num(dy)}) rotate({turn})">')
        # wrist and the back of the hand
        pic.add(f'<path d="M54,-11C48,-15 30,-16 20,-12C12,-9 10,-1 12,6C15,14 26,18 38,16C46,15 52,14 56,12Z" '
                f'fill="{skin}" stroke="{skin_dark}" stroke-width="1"/>')
        pic.add(f'<path d="M24,-9C32,-11 42,-10 50,-7" fill="none" stroke="{skin_light}" stroke-width="3" '
                'stroke-linecap="round" stroke-opacity="0.6"/>')
        # middle, ring and little fingers curled under the palm: only their knuckles show
        for k, (u, v) in enumerate(((26, -18.5), (23, -14), (21, -9.5))):  # little, ring, middle
            self.limb([(u, v), (u - 8, v - 0.5), (u - 10, v + 2)], 4.6 + 0.5 * k, skin, skin_dark)
        pic.add("</g>")
        self.disc(x, y, z + lift, 2.1, 0.8, "blue", shadow=False)
        pic.add(f'<g transform="translate({self.num(dx)},{self.num(dy)}) rotate({turn})">')
        # the thumb under the near edge of the disc, the index finger over its far edge
        self.limb([(26, 9), (16, 9.5), (8, 5)], 7.5, skin, skin_dark)
        pic.add('<ellipse cx="8.5" cy="5" rx="2.2" ry="1.6" fill="#F4D6C4" fill-opacity="0.85"/>')
        self.limb([(20, -4), (11, -7), (5, -3.5)], 6.8, skin, skin_dark)
        pic.add('<ellipse cx="5.8" cy="-3.8" rx="2" ry="1.5" fill="#F4D6C4" fill-opacity="0.85"/>')
        pic.add("</g>")

    # -- light ----------------------------------------------------------------------------------

    def light(self):
        pic = self.pic
        pic.gradient('<radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5">'
                     '<stop offset="0" stop-color="#FFE6B0" stop-opacity="0.28"/>'
                     '<stop offset="1" stop-color="#FFE6B0" stop-opacity="0"/></radialGradient>')
        pic.gradient('<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.72">'
                     '<stop offset="0.55" stop-color="#2A140A" stop-opacity="0"/>'
                     '<stop offset="1" stop-color="#2A140A" stop-opacity="0.5"/></radialGradient>')
        pic.add('<ellipse cx="196" cy="150" rx="170" ry="85" fill="url(#lamp)"/>')
        pic.add(f'<rect x="0" y="0" width="{self.WIDTH}" height="{self.HEIGHT}" fill="url(#vignette)"/>')

    # -- the whole picture ----------------------------------------------------------------------

    def discs_in_play(self):
        """Which wells hold a disc: a game some way in, the two colours in rows and clusters."""
        rng = random.Random(31)
        discs = {}
        for col in range(8):
            for row in range(8):
                centre = 1 - (abs(col - 3.5) + abs(row - 3.5)) / 7
                if rng.random() < 0.22 + 0.5 * centre:
                    discs[(col, row)] = "red" if rng.random() < 0.5 else "blue"
        discs.pop((5, 1), None)  # the well the blue disc in hand is about to fill
        return discs

    def make(self, folder):
        pic = self.pic
        pic.gradient('<radialGradient id="disc-red" cx="0.4" cy="0.35" r="0.7">'
                     '<stop offset="0" stop-color="#F06A55"/><stop offset="0.6" stop-color="#C9302A"/>'
                     '<stop offset="1" stop-color="#A0221F"/></radialGradient>')
        pic.gradient('<radialGradient id="disc-blue" cx="0.4" cy="0.35" r="0.7">'
                     '<stop offset="0" stop-color="#6D9BEA"/><stop offset="0.6" stop-color="#2C5BBE"/>'
                     '<stop offset="1" stop-color="#1E4293"/></radialGradient>')
        pic.gradient('<linearGradient id="body-shade" x1="0" y1="0" x2="0.35" y2="1">'
                     '<stop offset="0" stop-color="#FFF4DC" stop-opacity="0.12"/>'
                     '<stop offset="0.5" stop-color="#20100A" stop-opacity="0"/>'
                     '<stop offset="1" stop-color="#20100A" stop-opacity="0.35"/></linearGradient>')
        self.room()
        self.seated_player(92, 46, "#E9B993", "#C2563E", "#5A3524", "long", lean=-6)
        self.seated_player(300, 44, "#9A6444", "#3F7F7A", "#2A1A14", "curly", lean=5)
        self.table()
        far_left = self.cam.scale(-45, 42)
        self.far_hands(100, 124, "#E9B993", "#C2563E", far_left * 0.42, 100)
        self.far_hands(292, 122, "#9A6444", "#3F7F7A", far_left * 0.42, 200)
        self.mug(-56, 30)
        self.card_deck(34, 18, 12, 24)
        self.board(self.discs_in_play())
        self.disc_stack(-41, 13, 2, "red")
        self.disc_stack(-35, 5, 4, "red")
        self.disc_stack(36, -6, 3, "blue")
        self.disc(-29.5, -2, 0, 1.9, 0.75, "red")
        self.disc(40, 2, 0, 1.9, 0.75, "blue")
        self.reaching_hand((400, 250), self.cell_centre(5, 1), "#C98B62", "#D7A23A")
        self.near_hand_with_fan((-20, 280), 70, 226, "#F0C7A6", "#4E6FA8", 8, 300)
        self.light()
        lines = svg_open(self.WIDTH, self.HEIGHT, "Une partie en cours")
        lines.append("<defs>")
        lines += self.pic.defs
        lines.append("</defs>")
        lines += self.pic.body
        return write(folder, "farewell-photo.svg", lines)


def make_all(folder):
    """Draws the artwork into `folder`; returns the paths written."""
    return [make_title(Lettering(FONT), folder), make_icon(folder), FarewellPhoto().make(folder)]


def main(arguments):
    if arguments == ["--check"]:
        with tempfile.TemporaryDirectory() as folder:
            make_all(folder)
            differing = [
                name
                for name in ARTWORK
                if not filecmp.cmp(os.path.join(folder, name), os.path.join(ASSETS, name), shallow=False)
            ]
        for name in differing:
            print(f"assets/{name} is not what tools/make-artwork.py draws: run it and commit the result", file=sys.stderr)
        return 1 if differing else 0
    if arguments:
        print("usage: tools/make-artwork.py [--check]", file=sys.stderr)
        return 2
    os.makedirs(ASSETS, exist_ok=True)
    for path in make_all(ASSETS):
        print(f"wrote {os.path.relpath(path, ROOT)} ({os.path.getsize(path)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
