#!/usr/bin/python3
"""Draws readable stand-in pictures for every sheet under res/ from the sheet's own frame list.

Each sheet image is sized to hold all its frames. Cubes become gems in one colour per kind (the
centre pixel is always the kind's colour) with marks for their forms; board cells are flat tiles;
ice, frost, crates, stones, nets, rails, portals and buffs each have a look of their own with a
caption of their kind and stage; everything else is a tinted panel with a short caption of its frame name. Bitmap fonts (.fnt and
their glyph page) and character maps are written from the free font, one glyph per character.
Pictures that belong to no sheet get a captioned panel of their own size. Real art can replace any
file without code changes; run again after a sheet changes.

usage: scripts/gen_art.py [RES_DIR]
"""
import colorsys
import glob
import hashlib
import json
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# One colour per cube kind; the pixel tests read these back.
KIND_COLOURS = {
    200: (220, 40, 40), 201: (40, 160, 60), 202: (40, 90, 220), 203: (240, 200, 30),
    204: (170, 60, 200), 205: (240, 130, 30), 206: (40, 200, 200), 207: (230, 110, 170),
}
CELL_COLOUR = (60, 70, 110)
CUBE_NAME = re.compile(r"cube(\d+)_([a-z]+)_\d+\.png$")


def font(size):
    return ImageFont.truetype(FONT_FILE, max(8, size))


def tint(name):
    hue = int(hashlib.md5(name.encode()).hexdigest()[:4], 16) / 65535.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.45, 0.75)
    return int(r * 255), int(g * 255), int(b * 255)


def caption(name):
    base = os.path.splitext(os.path.basename(name))[0]
    return base[:12]


def draw_cube(d, box, kind, form):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    colour = KIND_COLOURS.get(kind, tint("cube%d" % kind))
    m = max(2, w // 10)
    d.ellipse((x0 + m, y0 + m, x1 - m - 1, y1 - m - 1), fill=colour + (255,), outline=(255, 255, 255, 255), width=2)
    white = (255, 255, 255, 255)
    if form == "line":
        d.rectangle((x0 + m, y0 + h // 4 - 2, x1 - m, y0 + h // 4 + 2), fill=white)
        d.rectangle((x0 + m, y1 - h // 4 - 2, x1 - m, y1 - h // 4 + 2), fill=white)
    elif form == "column":
        d.rectangle((x0 + w // 4 - 2, y0 + m, x0 + w // 4 + 2, y1 - m), fill=white)
        d.rectangle((x1 - w // 4 - 2, y0 + m, x1 - w // 4 + 2, y1 - m), fill=white)
    elif form == "wrap":
        d.rectangle((x0 + 1, y0 + 1, x1 - 2, y1 - 2), outline=white, width=3)
    elif form in ("silver", "bubble", "infect", "jump"):
        d.ellipse((x0 + w // 8, y0 + h // 8, x0 + w // 3, y0 + h // 3), fill=white)


def draw_super(d, box):
    x0, y0, x1, y1 = box
    steps = 6
    for i in range(steps):
        colour = list(KIND_COLOURS.values())[i]
        inset = i * (x1 - x0) // (2 * steps + 2)
        d.ellipse((x0 + inset, y0 + inset, x1 - inset - 1, y1 - inset - 1), fill=colour + (255,))


def draw_panel(d, box, name):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    d.rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius=max(1, min(w, h) // 6), fill=tint(name) + (255,),
                        outline=(255, 255, 255, 255), width=1)
    text = caption(name)
    size = min(h // 3, max(8, w // max(1, len(text)) * 2 - 1))
    if w >= 16 and h >= 10:
        f = font(size)
        d.text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=f, fill=(0, 0, 0, 255), anchor="mm")


# Board pieces by kind: fill, outline and a mark, then a caption of the kind and its stage.
BOARD_PIECE = re.compile(r"(map_[a-z]+|csm_[a-z]+|buff_[a-z0-9]+(?:_die)?)_(\d+)\.png$")
PIECE_LOOKS = {
    "map_ice": ((170, 220, 255, 150), (230, 245, 255, 255), "cracks"),
    "map_frost": ((235, 245, 255, 200), (150, 200, 240, 255), "cracks"),
    "map_crate": ((150, 95, 45, 255), (90, 55, 20, 255), "planks"),
    "map_stone": ((130, 130, 140, 255), (80, 80, 90, 255), "none"),
    "map_net": ((0, 0, 0, 0), (220, 220, 220, 255), "grid"),
    "map_rail": ((0, 0, 0, 0), (70, 60, 50, 255), "rails"),
    "csm_entrance": ((0, 0, 0, 0), (160, 80, 230, 255), "ring"),
    "csm_exit": ((0, 0, 0, 0), (250, 150, 40, 255), "ring"),
    "csm_rim": ((0, 0, 0, 0), (200, 200, 255, 255), "ring"),
}
PIECE_CAPTIONS = {"map_ice": "ice", "map_frost": "frost", "map_crate": "crate", "map_stone": "stone",
                  "map_net": "net", "map_rail": "rail", "csm_entrance": "in", "csm_exit": "out", "csm_rim": "rim"}


def draw_piece(d, box, kind, stage):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    fill, line, mark = PIECE_LOOKS.get(kind, (tint(kind) + (170,), (255, 255, 255, 255), "none"))
    if kind.startswith("buff_"):
        d.ellipse((x0 + 2, y0 + 2, x1 - 3, y1 - 3), fill=fill, outline=line, width=2)
    elif mark == "ring":
        d.ellipse((x0 + 2, y0 + 2, x1 - 3, y1 - 3), outline=line, width=max(2, w // 10))
    else:
        d.rectangle((x0, y0, x1 - 1, y1 - 1), fill=fill, outline=line, width=2)
    if mark == "cracks":
        for i in range(min(stage + 1, 6)):
            d.line((x0 + w * (i + 1) // 8, y0 + 3, x0 + w // 2, y0 + h // 2), fill=line, width=1)
    elif mark == "planks":
        for i in (1, 2):
            d.line((x0 + 2, y0 + h * i // 3, x1 - 3, y0 + h * i // 3), fill=line, width=2)
    elif mark == "grid":
        for i in range(1, 4):
            d.line((x0 + w * i // 4, y0, x0 + w * i // 4, y1 - 1), fill=line, width=1)
            d.line((x0, y0 + h * i // 4, x1 - 1, y0 + h * i // 4), fill=line, width=1)
    elif mark == "rails":
        for i in (1, 2):
            d.line((x0, y0 + h * i // 3, x1 - 1, y0 + h * i // 3), fill=line, width=3)
    text = "%s %d" % (PIECE_CAPTIONS.get(kind, kind.replace("buff_", "")[:8]), stage)
    if w >= 16 and h >= 10:
        f = font(min(h // 4, max(8, w * 2 // max(1, len(text)) - 1)))
        d.text(((x0 + x1) / 2, y1 - 2), text, font=f, fill=(0, 0, 0, 255), anchor="md", stroke_width=1,
               stroke_fill=(255, 255, 255, 255))


def draw_frame(d, box, name):
    base = os.path.basename(name)
    m = CUBE_NAME.search(base)
    piece = BOARD_PIECE.search(base)
    if piece:
        draw_piece(d, box, piece.group(1), int(piece.group(2)))
    elif base.startswith("gezibg"):
        d.rectangle((box[0], box[1], box[2] - 1, box[3] - 1), fill=CELL_COLOUR + (255,), outline=(90, 100, 150, 255))
    elif m and int(m.group(1)) < 300:
        draw_cube(d, box, int(m.group(1)), m.group(2))
    elif "super" in base:
        draw_super(d, box)
    else:
        draw_panel(d, box, name)


def draw_sheet(res, sheet_path):
    with open(sheet_path) as f:
        sheet = json.load(f)
    frames = sheet.get("frames")
    if not isinstance(frames, dict) or "texture" not in sheet:
        return None
    boxes = []
    for name, fr in frames.items():
        w, h = (fr["h"], fr["w"]) if fr.get("rotated") else (fr["w"], fr["h"])
        boxes.append((name, (fr["x"], fr["y"], fr["x"] + w, fr["y"] + h), fr.get("rotated", False)))
    width = max([b[1][2] for b in boxes] + [1])
    height = max([b[1][3] for b in boxes] + [1])
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, box, rotated in boxes:
        w, h = box[2] - box[0], box[3] - box[1]
        tile_w, tile_h = (h, w) if rotated else (w, h)
        tile = Image.new("RGBA", (tile_w, tile_h), (0, 0, 0, 0))
        draw_frame(ImageDraw.Draw(tile), (0, 0, tile_w, tile_h), name)
        if rotated:
            tile = tile.rotate(-90, expand=True)  # sheets store rotated frames a quarter turn clockwise
        image.paste(tile, (box[0], box[1]))
    out = os.path.join(res, sheet["texture"])
    image.save(out, optimize=True)
    return out


# The bitmap fonts the code and layouts use: file, face, glyph size, fill colour. Each shows
# counters, scores and clocks.
FONT_CHARS = "0123456789:/+-x% "
BITMAP_FONTS = [
    ("ui/fnt/biaoti.fnt", "Biaoti", 30, (255, 214, 80)),
    ("ui/fnt/shuzi.fnt", "Shuzi", 30, (255, 255, 255)),
    ("ui/fnt/text5.fnt", "Text5", 22, (255, 255, 255)),
    ("ui/fnt/tongyong_shuzi.fnt", "TongyongShuzi", 22, (255, 255, 255)),
    ("ui/fnt/tongyong_shuzi2.fnt", "TongyongShuzi2", 22, (255, 240, 200)),
    ("ui/mubiao_sz.fnt", "MubiaoSz", 30, (120, 230, 255)),
]
# The character maps: image, cell width and height, first character, number of cells.
CHAR_MAPS = [
    ("common/scoreNum.png", 21, 26, "0", 10, (255, 240, 120)),
    ("ui/Number1.png", 23, 39, "0", 10, (255, 255, 255)),
    ("ui/fnt/num.png", 20, 30, "0", 10, (255, 255, 255)),
]
OUTLINE = 2
GLYPH_GAP = 2


def glyph(d, at, ch, f, fill, anchor="la"):
    d.text(at, ch, font=f, fill=fill + (255,), stroke_width=OUTLINE, stroke_fill=(40, 30, 20, 255), anchor=anchor)


def write_bitmap_font(res, fnt_path, face, size, fill):
    f = ImageFont.truetype(BOLD_FONT_FILE, size)
    ascent, descent = f.getmetrics()
    line_height = ascent + descent + 2 * OUTLINE
    page = os.path.splitext(os.path.basename(fnt_path))[0] + ".png"
    boxes, x = [], 0
    for ch in FONT_CHARS:
        left, top, right, bottom = f.getbbox(ch, stroke_width=OUTLINE) if ch != " " else (0, 0, 0, 0)
        boxes.append((ch, x, left, top, right - left, bottom - top, int(round(f.getlength(ch))) + OUTLINE))
        x += right - left + GLYPH_GAP
    width, height = max(1, x), line_height
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=%d,%d' % (face, size, GLYPH_GAP, GLYPH_GAP),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, ascent + OUTLINE,
                                                                                   width, height),
             'page id=0 file="%s"' % page, "chars count=%d" % len(boxes)]
    for ch, gx, left, top, w, h, advance in boxes:
        if w > 0:
            glyph(d, (gx - left, OUTLINE - top), ch, f, fill)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), gx, OUTLINE if w > 0 else 0, w, h, left, top, advance))
    folder = os.path.dirname(os.path.join(res, fnt_path))
    with open(os.path.join(res, fnt_path), "w") as out:
        out.write("\n".join(lines) + "\n")
    image.save(os.path.join(folder, page), optimize=True)
    return os.path.join(folder, page)


def write_char_map(res, path, cell_w, cell_h, first, count, fill):
    f = ImageFont.truetype(BOLD_FONT_FILE, max(8, cell_h * 3 // 4))
    image = Image.new("RGBA", (cell_w * count, cell_h), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    for i in range(count):
        glyph(d, (i * cell_w + cell_w / 2, cell_h / 2), chr(ord(first) + i), f, fill, "mm")
    image.save(os.path.join(res, path), optimize=True)
    return os.path.join(res, path)


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    drawn = set()
    for sheet in sorted(glob.glob(os.path.join(res, "**", "*.plist"), recursive=True)):
        out = draw_sheet(res, sheet)
        if out:
            drawn.add(os.path.normpath(out))
    for fnt, face, size, fill in BITMAP_FONTS:
        drawn.add(os.path.normpath(write_bitmap_font(res, fnt, face, size, fill)))
    for path, cell_w, cell_h, first, count, fill in CHAR_MAPS:
        drawn.add(os.path.normpath(write_char_map(res, path, cell_w, cell_h, first, count, fill)))
    for png in sorted(glob.glob(os.path.join(res, "**", "*.png"), recursive=True)):
        if os.path.normpath(png) in drawn:
            continue
        with Image.open(png) as old:
            size = old.size
        image = Image.new("RGBA", size, (0, 0, 0, 0))
        draw_panel(ImageDraw.Draw(image), (0, 0, size[0], size[1]), os.path.relpath(png, res))
        image.save(png, optimize=True)


if __name__ == "__main__":
    main()
