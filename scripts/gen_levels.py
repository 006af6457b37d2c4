#!/usr/bin/env python3
"""Writes the level tables of res/data from the level descriptions below.

Every level is drawn as 9 x 9 character maps (line 0 at the top, row 0 at the left):
  map    '.' cell, 'x' hole
  below  '.' nothing, 'i' ice, 'I' two layers of ice
  above  '.' nothing, 'f' frost (the cube stays frozen in place), 'c' crate, 's' stone (both hold
         no cube), 'n' net over frost, rails '<' left, '^' top, '>' right, '_' bottom
  buffs  '.' nothing, 'V' vine (on a cube), 'P' venom, 'K' black furball, 'M' furball, 'E' nest
         (the last four hold no cube)
  cubes  '.' a colour chosen so that no line of three starts the level, 'g' gift box, 'b' bubble,
         'S' silver, 'A' collectable, 'l' line, 'k' column, 'w' wrap, '*' super, '?' one of two
         colours at random, '0' no cube
Portals are pairs (entrance cell, exit cell): cubes falling into the entrance come out at the exit.
Run: python3 scripts/gen_levels.py [output folder]; without a folder it rewrites the tables
committed under res/data.
"""
import argparse
import json
import os
import random

RES_DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "data"))

COLOURS = [200, 201, 202, 203, 204, 205]
SUPER = 10000
COLLECTABLE = 206
SILVER = 207
ICE, CRATE, STONE, NET, FROST, RAIL = 101, 110, 111, 112, 113, 120
PORTAL_EXIT, PORTAL_ENTRANCE, PORTAL_RIM = 130, 131, 132
VINE, VENOM, BLACK_FURBALL, FURBALL, NEST = 401, 402, 403, 404, 406

ABOVE = {'f': "113", 'c': "110", 's': "111", 'n': "113;112",
         '<': "120-1", '^': "120-2", '>': "120-3", '_': "120-4"}
BELOW = {'i': "101", 'I': "101;101"}
BUFFS = {'V': "401", 'P': "402", 'K': "403", 'M': "404", 'E': "406"}
EMPTY_ABOVE = set("cs")       # blockers that take the place of a cube
EMPTY_BUFFS = set("PKME")     # buffs that take the place of a cube

# Pictures of the goal targets, as the target panels show them (folder "game/" is added by the reader).
TARGET_ICONS = {k: "cube%d_click_0.png" % k for k in COLOURS + [COLLECTABLE, SILVER]}
TARGET_ICONS.update({ICE: "map_ice_0.png", CRATE: "map_crate_0.png", STONE: "map_stone_0.png",
                     NET: "map_net_0.png", FROST: "map_frost_0.png",
                     VINE: "buff_vine_0.png", VENOM: "buff_venom_0.png",
                     BLACK_FURBALL: "buff_blackfur_0.png", FURBALL: "buff_fur_0.png", NEST: "buff_nest_0.png"})
TARGET_ICONS.update({i: "button_texiao_1.png" for i in (1, 2, 3)})
TARGET_ICONS.update({i: "button_texiao_2.png" for i in (4, 5, 9, 10, 12, 13)})
TARGET_ICONS.update({i: "button_texiao_3.png" for i in (6, 7, 8, 11)})

BATTLE_ITEMS = [1001, 1002, 1003, 1004, 1005, 1006]  # shop rows of items 501 to 506
BOOSTERS = [508, 510, 511]

PLAIN = ["........."] * 9


def grid(*rows):
    assert len(rows) == 9 and all(len(r) == 9 for r in rows), rows
    return list(rows)


def overlay(base, cells, char):
    rows = [list(r) for r in base]
    for line, row in cells:
        rows[line][row] = char
    return ["".join(r) for r in rows]


def ring(char, inset):
    """The border of the square from (inset, inset) to (8 - inset, 8 - inset)."""
    cells = [(l, r) for l in range(inset, 9 - inset) for r in range(inset, 9 - inset)
             if l in (inset, 8 - inset) or r in (inset, 8 - inset)]
    return overlay(PLAIN, cells, char)


def block(char, lines, rows):
    return overlay(PLAIN, [(l, r) for l in lines for r in rows], char)


def merge(*layers):
    """Later layers win where they are not '.'."""
    rows = [list("." * 9) for _ in range(9)]
    for layer in layers:
        for l in range(9):
            for r in range(9):
                if layer[l][r] != '.':
                    rows[l][r] = layer[l][r]
    return ["".join(r) for r in rows]


DIAMOND = grid("xxx...xxx", "xx.....xx", "x.......x", ".........", ".........",
               ".........", "x.......x", "xx.....xx", "xxx...xxx")
HEART = grid(".xx...xx.", ".........", ".........", ".........", ".........",
             "x.......x", "xx.....xx", "xxx...xxx", "xxxx.xxxx")
CROSS = grid("xx.....xx", "xx.....xx", ".........", ".........", ".........",
             ".........", ".........", "xx.....xx", "xx.....xx")
NO_RIGHT_ROW = ["........x"] * 9
NO_TOP_LINE = ["xxxxxxxxx"] + ["........."] * 8
PORTAL_GAP = grid(".........", ".........", ".........", "...x.x...", "...x.x...",
                  ".........", ".........", ".........", ".........")
TWIN_GAP = grid(".........", ".........", ".........", ".x.....x.", ".x.....x.",
                ".........", ".........", ".........", ".........")
# Rails on all four sides of the cells, in both cells of a pair.
RAIL_BOX = grid(".........", ".........", "..^^^^^..", ".<.....>.", ".<.....>.",
                ".<.....>.", "..___._..", ".........", ".........")

LEVELS = []


def level(n, **spec):
    assert n == len(LEVELS) + 1, "levels are numbered without gaps"
    for target in spec.get("targets", {}):
        if target in COLOURS:
            assert COLOURS.index(target) < spec["colours"], "level %d asks for a colour that never falls" % n
    spec["id"] = n
    LEVELS.append(spec)


# ---- floor 1 -------------------------------------------------------------------------------
level(1, goal="targets", moves=20, colours=4, targets={201: 12}, stars=(600, 1500, 2500),
      desc="Clear 12 red cubes.", fixed={(4, 2): 201, (4, 3): 201, (4, 4): 203, (4, 5): 201, (3, 4): 200, (5, 4): 202})
level(2, goal="targets", moves=22, colours=4, targets={200: 18, 202: 18}, stars=(1200, 2500, 4000),
      desc="Clear 18 yellow and 18 blue cubes.")
level(3, goal="targets", moves=22, colours=5, below=block('i', range(3, 6), range(2, 7)), targets={ICE: 15},
      stars=(2000, 4000, 6000), desc="Break all the ice under the cubes.")
level(4, goal="moves", moves=20, colours=5, map=DIAMOND, score=4000, stars=(4000, 6500, 9000),
      desc="Score more than 4000 points before your moves run out.")
level(5, goal="targets", moves=25, colours=5, targets={1: 6, 2: 2}, stars=(3000, 6000, 9000),
      desc="Clear 6 line or column cubes and 2 wrap cubes.")
level(6, goal="timed", time=90, colours=5, score=5000, stars=(5000, 8000, 12000),
      desc="Score 5000 points in 90 seconds.")
level(7, goal="targets", moves=22, colours=5, above=ring('f', 2), targets={FROST: 16}, stars=(2500, 5000, 7500),
      desc="Free the 16 frozen cubes.")
level(8, goal="targets", moves=25, colours=5, cubes=overlay(PLAIN, [(0, 2)], 'A'), targets={COLLECTABLE: 2},
      collect={"num": 2, "rand": [20, 20], "step": [6, 14], "exits": [3, 7]}, stars=(2000, 4500, 7000),
      desc="Bring 2 acorns down to the marked columns.")
level(9, goal="targets", moves=24, colours=5, above=RAIL_BOX, targets={202: 25, 203: 25}, stars=(3000, 6000, 9000),
      desc="Clear 25 blue and 25 green cubes. Rails stop swaps across them.")
level(10, goal="targets", moves=24, colours=5, buffs=merge(block('V', [2, 6], range(1, 8))), targets={VINE: 14},
      stars=(2500, 5000, 8000), desc="Cut all 14 vines.")
level(11, goal="targets", moves=26, colours=5, below=merge(block('I', range(2, 7), range(2, 7))), targets={ICE: 50},
      stars=(4000, 7000, 10000), desc="Break every layer of the thick ice.")
level(12, goal="targets", moves=25, colours=5, above=block('c', [7, 8], [0, 1, 7, 8]),
      cubes=overlay(PLAIN, [(2, 2), (2, 6), (5, 2), (5, 6)], 'S'), targets={CRATE: 8, SILVER: 4},
      stars=(3000, 6000, 9000), desc="Smash 8 crates and 4 silver cubes.")

# ---- floor 2 -------------------------------------------------------------------------------
level(13, goal="targets", moves=25, colours=5, cubes=overlay(PLAIN, [(1, 1), (1, 7), (4, 4), (7, 1), (7, 7)], 'g'),
      gift=501, targets={204: 30}, stars=(3000, 6000, 9000), desc="Clear 30 purple cubes. Gift boxes hold a hammer.")
level(14, goal="moves", moves=22, colours=5, cubes=overlay(PLAIN, [(2, 2), (2, 6), (6, 2), (6, 6), (4, 4)], 'b'),
      drops_extra="201-6:4", score=6000, stars=(6000, 9000, 12000),
      desc="Score more than 6000 points. Bubbles change colour after every move.")
level(15, goal="targets", moves=26, colours=5, buffs=block('P', [3, 4, 5], [0, 8]), targets={VENOM: 6},
      stars=(3000, 6000, 9000), desc="Clear all the venom before it spreads.")
level(16, goal="targets", moves=24, colours=5, map=PORTAL_GAP, portals=[((2, 3), (5, 3)), ((2, 5), (5, 5))],
      targets={200: 30, 201: 30}, stars=(3500, 7000, 10000), desc="Clear 30 yellow and 30 red cubes. Cubes fall through the portals.")
level(17, goal="targets", moves=24, colours=5, buffs=overlay(PLAIN, [(2, 2), (2, 6), (6, 2), (6, 6), (4, 1), (4, 7)], 'M'),
      targets={FURBALL: 6}, stars=(3000, 6000, 9000), desc="Catch the 6 jumping furballs.")
level(18, goal="targets", moves=26, colours=5, buffs=overlay(PLAIN, [(3, 3), (3, 5), (5, 4)], 'K'),
      targets={BLACK_FURBALL: 3, FURBALL: 6}, stars=(3500, 7000, 10000),
      desc="Split the black furballs with special cubes, then catch the furballs.")
level(19, goal="targets", moves=25, colours=5, buffs=overlay(PLAIN, [(4, 4)], 'E'), targets={NEST: 6, 200: 30},
      stars=(3500, 7000, 10000), desc="Hit the nest 6 times and clear 30 yellow cubes.")
level(20, goal="moves", moves=20, colours=5, map=NO_RIGHT_ROW, shift="right", alternatives=12, score=5000,
      stars=(5000, 8000, 11000), desc="Score more than 5000 points.")
level(21, goal="timed", time=60, colours=4, map=NO_TOP_LINE, shift="up", score=4000, stars=(4000, 7000, 10000),
      desc="Score 4000 points in 60 seconds.")
level(22, goal="targets", moves=30, colours=5, targets={10: 2, 12: 3}, stars=(5000, 9000, 13000),
      desc="Swap special cubes together: 3 special swaps, 2 of them with a line or column cube.")
level(23, goal="targets", moves=26, colours=5, above=merge(block('s', [0], [0, 1, 7, 8]), block('n', [4], range(1, 8))),
      targets={STONE: 4, NET: 7}, stars=(3500, 7000, 10000), desc="Break 4 stones and 7 nets.")
level(24, goal="targets", moves=28, colours=5, map=TWIN_GAP, portals=[((2, 1), (5, 1)), ((2, 7), (5, 7))],
      targets={COLLECTABLE: 3}, collect={"num": 3, "rand": [25, 25, 25], "step": [5, 12, 20], "exits": [2, 8]},
      stars=(3000, 6000, 9000), desc="Bring 3 acorns down. They pass through portals on the way.")

# ---- floor 3 -------------------------------------------------------------------------------
level(25, goal="targets", moves=26, colours=5, below=block('i', range(1, 8), [1, 7]), above=block('f', [1, 7], range(2, 7)),
      targets={ICE: 14, FROST: 10}, stars=(4000, 7500, 11000), desc="Break the ice and free the frozen cubes.")
level(26, goal="moves", moves=22, colours=5, above=RAIL_BOX, below=block('i', range(3, 6), range(2, 7)), score=7000,
      stars=(7000, 10000, 14000), desc="Score more than 7000 points between the rails.")
level(27, goal="targets", moves=28, colours=5, buffs=merge(block('V', [1, 7], range(2, 7)), block('P', [4], [0, 8])),
      targets={VINE: 10, VENOM: 2}, stars=(4000, 8000, 12000), desc="Cut the vines and clear the venom.")
level(28, goal="timed", time=120, colours=6, score=12000, stars=(12000, 16000, 20000),
      desc="Score 12000 points in 120 seconds with all six colours.")
level(29, goal="targets", moves=26, colours=6, map=HEART, targets={203: 25, 204: 25, 205: 25},
      stars=(4500, 8500, 12500), desc="Clear 25 green, 25 purple and 25 orange cubes.")
level(30, goal="targets", moves=28, colours=5, cubes=block('S', [3, 5], [1, 3, 5, 7]), drops_extra="207:2",
      targets={SILVER: 12}, stars=(4000, 8000, 12000), desc="Smash 12 silver cubes. More of them fall in.")
level(31, goal="targets", moves=28, colours=5, cubes=merge(overlay(PLAIN, [(2, 4), (6, 4)], 'g'), overlay(PLAIN, [(0, 4)], 'A')),
      gift=502, targets={COLLECTABLE: 2, 202: 30}, collect={"num": 2, "rand": [0, 30], "step": [1, 15], "exits": [5]},
      stars=(4500, 8500, 12500), desc="Bring 2 acorns down and clear 30 blue cubes.")
level(32, goal="targets", moves=30, colours=5, map=PORTAL_GAP, portals=[((2, 3), (5, 3)), ((2, 5), (5, 5))],
      targets={COLLECTABLE: 3, 201: 25}, collect={"num": 3, "rand": [20, 20, 20], "step": [6, 14, 22], "exits": [4, 6]},
      stars=(5000, 9000, 13000), desc="Bring 3 acorns through the portals and clear 25 red cubes.")
level(33, goal="targets", moves=28, colours=5, buffs=merge(overlay(PLAIN, [(4, 4)], 'E'), overlay(PLAIN, [(2, 2), (6, 6)], 'M')),
      targets={NEST: 6, FURBALL: 2}, stars=(4500, 8500, 12500), desc="Hit the nest 6 times and catch both furballs.")
level(34, goal="targets", moves=30, colours=5, targets={3: 1, 1: 8}, stars=(6000, 10000, 14000),
      desc="Clear a super cube and 8 line or column cubes.")
level(35, goal="targets", moves=28, colours=5, below=block('I', range(2, 7), range(2, 7)), above=ring('f', 3),
      targets={ICE: 50, FROST: 8}, stars=(6000, 10000, 14000), desc="Break all the thick ice and free the frozen cubes.")
level(36, goal="targets", moves=30, colours=5, map=CROSS, below=block('i', [4], range(0, 9)),
      above=merge(block('c', [0], [2, 6]), overlay(PLAIN, [(3, 4)], '_'), overlay(PLAIN, [(5, 4)], '^')),
      buffs=block('V', [6], [3, 4, 5]), targets={ICE: 9, CRATE: 2, VINE: 3}, stars=(5000, 9000, 13000),
      desc="Break the ice, smash the crates and cut the vines.")

# ---- floor 4 -------------------------------------------------------------------------------
level(37, goal="moves", moves=24, colours=6, cubes=block('b', [1, 7], [1, 4, 7]), drops_extra="203-6:3;205-6:3",
      score=8000, stars=(8000, 12000, 16000), desc="Score more than 8000 points among the bubbles.")
level(38, goal="targets", moves=28, colours=5, buffs=overlay(PLAIN, [(2, 4), (6, 4)], 'K'), below=block('i', [4], range(1, 8)),
      targets={BLACK_FURBALL: 2, ICE: 7}, stars=(5000, 9000, 13000), desc="Split the black furballs and break the ice.")
level(39, goal="timed", time=90, colours=5, cubes=block('S', [4], [0, 2, 4, 6, 8]), score=8000,
      stars=(8000, 12000, 16000), desc="Score 8000 points in 90 seconds.")
level(40, goal="targets", moves=32, colours=5, map=DIAMOND, below=block('i', range(3, 6), range(3, 6)),
      above=merge(overlay(PLAIN, [(4, 1), (4, 7)], 'f'), overlay(PLAIN, [(2, 4)], 'n')),
      buffs=merge(overlay(PLAIN, [(6, 3), (6, 5)], 'V'), overlay(PLAIN, [(1, 4)], 'P')),
      targets={ICE: 9, FROST: 2, VINE: 2, VENOM: 1}, stars=(6000, 10000, 14000),
      desc="Break the ice, free the frost, cut the vines and clear the venom.")

# Shapes of the later floors.
# Narrow waist: the side columns break off in the middle and portals carry the cubes across.
HOURGLASS = grid(".........", ".........", ".........", "xx.....xx", "xx.....xx",
                 "xx.....xx", ".........", ".........", ".........")
HOURGLASS_PORTALS = [((2, 0), (6, 0)), ((2, 1), (6, 1)), ((2, 7), (6, 7)), ((2, 8), (6, 8))]
# One hole in every other column of the middle line, each bridged by a portal.
LADDER_GAP = grid(".........", ".........", ".........", ".........", ".x.x.x.x.",
                  ".........", ".........", ".........", ".........")
LADDER_PORTALS = [((3, 1), (5, 1)), ((3, 3), (5, 3)), ((3, 5), (5, 5)), ((3, 7), (5, 7))]
GAP_PORTALS = [((2, 3), (5, 3)), ((2, 5), (5, 5))]
TWIN_PORTALS = [((2, 1), (5, 1)), ((2, 7), (5, 7))]
# An 8 x 8 board, drawn half a cell right and half a cell up to sit in the middle.
SMALL_SQUARE = grid("xxxxxxxxx", "........x", "........x", "........x", "........x",
                    "........x", "........x", "........x", "........x")
# A funnel: the top corners are cut away.
FUNNEL = grid("xx.....xx", "x.......x", ".........", ".........", ".........",
              ".........", ".........", ".........", ".........")
# A boat: the bottom corners are cut away.
BOAT = grid(".........", ".........", ".........", ".........", ".........",
            ".........", "x.......x", "xx.....xx", "xxx...xxx")
# Rails that split the board into a left and a right half, and a top and a bottom half.
RAIL_SPLIT = grid("....>....", "....>....", "....>....", "____>____", ".........",
                  "....>....", "....>....", "....>....", "....>....")
# Rails around the four corner squares of 3 x 3 cells.
RAIL_CORNERS = grid("..>...<..", "..>...<..", "__>...<__", ".........", ".........",
                    ".........", "^^>...<^^", "..>...<..", "..>...<..")


def cells(char, *coords):
    return overlay(PLAIN, coords, char)


# ---- floor 4, continued --------------------------------------------------------------------
level(41, goal="targets", moves=28, colours=5, below=ring('i', 1), above=cells('c', (8, 0), (8, 8), (8, 1), (8, 7)),
      targets={ICE: 24, CRATE: 4}, stars=(5000, 9000, 13000), desc="Break the ring of ice and smash the 4 crates in the bottom corners.")
level(42, goal="moves", moves=24, colours=5, map=HOURGLASS, portals=HOURGLASS_PORTALS, score=8000,
      stars=(8000, 12000, 16000), desc="Score more than 8000 points. Cubes pass the narrow waist through the portals.")
level(43, goal="targets", moves=30, colours=5, buffs=block('V', [5], range(1, 8)), cubes=cells('A', (0, 4)),
      targets={COLLECTABLE: 3, VINE: 7}, collect={"num": 3, "rand": [20, 20, 20], "step": [5, 13, 21], "exits": [3, 5, 7]},
      stars=(5000, 9000, 13000), desc="Cut the 7 vines and bring 3 acorns down.")
level(44, goal="timed", time=100, colours=6, cubes=cells('b', (2, 2), (2, 6), (6, 2), (6, 6)), drops_extra="202-6:3",
      score=9000, stars=(9000, 13000, 17000), desc="Score 9000 points in 100 seconds. Bubbles change colour after every move.")
level(45, goal="targets", moves=30, colours=5, above=merge(block('n', [2], range(2, 7)), block('f', [6], range(1, 8)),
                                                             cells('s', (8, 3), (8, 5))),
      targets={NET: 5, FROST: 7, STONE: 2}, stars=(5500, 9500, 13500), desc="Break 5 nets and 2 stones and free 7 frozen cubes.")
level(46, goal="targets", moves=28, colours=5, buffs=cells('M', (2, 1), (2, 7), (4, 4), (1, 4)),
      below=block('i', [6, 7], range(2, 7)), targets={FURBALL: 4, ICE: 10}, stars=(5000, 9000, 13000),
      desc="Catch the 4 furballs and break the ice at the bottom.")
level(47, goal="moves", moves=24, colours=5, above=RAIL_SPLIT, cubes=cells('S', (1, 1), (1, 7), (7, 1), (7, 7)),
      score=9000, stars=(9000, 13000, 17000), desc="Score more than 9000 points. Rails split the board in four.")
level(48, goal="targets", moves=30, colours=5, cubes=merge(cells('l', (4, 2)), cells('k', (4, 6)), cells('w', (2, 4))),
      targets={1: 8, 4: 1}, stars=(6000, 10000, 14000),
      desc="Clear 8 line or column cubes and swap a wrap cube with a line or column cube. Three special cubes wait on the board.")

# ---- floor 5 -------------------------------------------------------------------------------
level(49, goal="targets", moves=28, colours=5, buffs=merge(cells('E', (4, 4)), cells('P', (0, 0), (0, 8))),
      targets={NEST: 6, VENOM: 2}, stars=(5000, 9000, 13000), desc="Hit the nest 6 times and clear the venom in the top corners.")
level(50, goal="targets", moves=28, colours=5, map=PORTAL_GAP, portals=GAP_PORTALS, below=block('i', range(6, 9), range(2, 7)),
      targets={ICE: 15, 203: 25}, stars=(5500, 9500, 13500), desc="Break the ice below the portals and clear 25 green cubes.")
level(51, goal="timed", time=75, colours=5, map=SMALL_SQUARE, shift="both", score=7000, stars=(7000, 10000, 13000),
      desc="Score 7000 points in 75 seconds on a small board.")
level(52, goal="targets", moves=28, colours=5, above=block('c', [8], [0, 1, 2, 6, 7, 8]),
      cubes=cells('g', (3, 3), (3, 5), (5, 3), (5, 5)), gift=504, targets={CRATE: 6, 200: 25},
      stars=(5000, 9000, 13000), desc="Smash 6 crates and clear 25 yellow cubes. Gift boxes hold a shuffle.")
level(53, goal="targets", moves=30, colours=5, buffs=merge(cells('K', (3, 2), (3, 6)), block('V', [7], range(1, 8))),
      targets={BLACK_FURBALL: 2, FURBALL: 4, VINE: 7}, stars=(6000, 10000, 14000),
      desc="Split the black furballs, catch the furballs and cut the vines.")
level(54, goal="moves", moves=24, colours=5, map=DIAMOND, above=ring('f', 2), score=7500, stars=(7500, 11000, 15000),
      desc="Score more than 7500 points around the frozen ring.")
level(55, goal="targets", moves=30, colours=5, map=TWIN_GAP, portals=TWIN_PORTALS, cubes=cells('S', (6, 3), (6, 5), (7, 4), (1, 4)),
      targets={COLLECTABLE: 3, SILVER: 4}, collect={"num": 3, "rand": [25, 25, 25], "step": [5, 12, 20], "exits": [2, 5, 8]},
      stars=(5500, 9500, 13500), desc="Bring 3 acorns down and smash 4 silver cubes.")
level(56, goal="targets", moves=30, colours=5, below=block('I', range(5, 8), range(0, 9)), above=block('s', [8], [0, 2, 4, 6, 8]),
      targets={ICE: 54, STONE: 5}, stars=(6000, 10000, 14000), desc="Break the thick ice and the 5 stones on the floor.")
level(57, goal="targets", moves=28, colours=5, above=RAIL_CORNERS, buffs=block('V', [4], [0, 1, 2, 6, 7, 8]),
      targets={VINE: 6, 202: 30}, stars=(5500, 9500, 13500), desc="Cut the 6 vines and clear 30 blue cubes. Rails fence the corners.")
level(58, goal="timed", time=90, colours=5, above=block('f', [4], range(0, 9)), cubes=cells('S', (2, 2), (2, 6), (6, 4)),
      drops_extra="207:1", score=8500, stars=(8500, 12500, 16500), desc="Score 8500 points in 90 seconds.")
level(59, goal="targets", moves=30, colours=5, buffs=block('P', [2, 6], [0, 8]),
      below=block('i', [4], range(0, 9)), above=merge(block('c', [0], [0, 8]), block('c', [8], [3, 4, 5])),
      targets={VENOM: 4, ICE: 9, CRATE: 5}, stars=(6000, 10000, 14000), desc="Clear the venom, break the ice and smash the crates.")
level(60, goal="targets", moves=30, colours=6, map=HEART, buffs=cells('M', (1, 2), (1, 6), (3, 4), (5, 2), (5, 6), (6, 4)),
      targets={FURBALL: 6, 205: 25}, stars=(6000, 10000, 14000), desc="Catch the 6 furballs and clear 25 orange cubes.")

# ---- floor 6 -------------------------------------------------------------------------------
level(61, goal="moves", moves=25, colours=5, map=LADDER_GAP, portals=LADDER_PORTALS,
      cubes=cells('b', (1, 2), (1, 6), (7, 2), (7, 6)), drops_extra="200-6:3", score=9000, stars=(9000, 13000, 17000),
      desc="Score more than 9000 points. Four portals bridge the holes, and bubbles change colour.")
level(62, goal="targets", moves=30, colours=6, alternatives=10, targets={200: 30, 202: 30, 204: 30},
      stars=(6000, 10000, 14000), desc="Clear 30 yellow, 30 blue and 30 purple cubes with all six colours.")
level(63, goal="targets", moves=30, colours=5, above=merge(block('n', [2, 6], [2, 3, 5, 6])), buffs=cells('E', (4, 4)),
      targets={NET: 8, NEST: 8}, stars=(6000, 10000, 14000), desc="Break 8 nets and hit the nest 8 times.")
level(64, goal="targets", moves=30, colours=5, below=block('i', [7, 8], range(1, 8)),
      cubes=merge(cells('g', (3, 2), (3, 6)), cells('A', (0, 3))), gift=505, targets={COLLECTABLE: 2, ICE: 14},
      collect={"num": 2, "rand": [15, 25], "step": [8, 18], "exits": [4, 6]}, stars=(5500, 9500, 13500),
      desc="Bring 2 acorns down over the ice and break it. Gift boxes hold a magic wand.")
level(65, goal="targets", moves=32, colours=5, cubes=merge(cells('l', (2, 2), (6, 6)), cells('k', (2, 6), (6, 2))),
      targets={1: 10, 12: 3}, stars=(7000, 11000, 15000),
      desc="Clear 10 line or column cubes and make 3 special swaps. Four of them start on the board.")
level(66, goal="timed", time=100, colours=5, map=CROSS, below=block('i', range(2, 7), [4]), score=10000,
      stars=(10000, 14000, 18000), desc="Score 10000 points in 100 seconds on the cross.")
level(67, goal="targets", moves=32, colours=5, above=block('f', [3, 5], range(2, 7)),
      buffs=merge(block('V', [1], range(2, 7)), cells('P', (8, 0), (8, 8))), targets={FROST: 10, VINE: 5, VENOM: 2},
      stars=(6500, 10500, 14500), desc="Free 10 frozen cubes, cut 5 vines and clear the venom.")
level(68, goal="targets", moves=32, colours=5, buffs=merge(cells('K', (2, 4)), cells('E', (6, 4))),
      below=block('i', [4], range(0, 9)), targets={BLACK_FURBALL: 1, FURBALL: 2, NEST: 6, ICE: 9},
      stars=(6500, 10500, 14500), desc="Split the black furball, catch its furballs, hit the nest and break the ice.")
level(69, goal="moves", moves=24, colours=5, map=NO_RIGHT_ROW, shift="right", alternatives=12,
      cubes=cells('S', (0, 0), (0, 7), (4, 3)), score=9000, stars=(9000, 13000, 17000),
      desc="Score more than 9000 points. Smash the silver cubes for extra points.")
level(70, goal="targets", moves=32, colours=5, map=HOURGLASS, portals=HOURGLASS_PORTALS,
      targets={COLLECTABLE: 3, 201: 25}, collect={"num": 3, "rand": [20, 20, 20], "step": [6, 14, 22], "exits": [1, 5, 9]},
      stars=(6500, 10500, 14500), desc="Bring 3 acorns through the waist and clear 25 red cubes.")
level(71, goal="targets", moves=32, colours=5, above=merge(block('c', [0], [0, 8]), block('s', [8], [1, 4, 7]), block('n', [4], [1, 2, 6, 7])),
      targets={CRATE: 2, STONE: 3, NET: 4}, stars=(6500, 10500, 14500), desc="Smash the crates, break the stones and the nets.")
level(72, goal="targets", moves=32, colours=5, above=RAIL_BOX, below=block('I', range(3, 6), range(2, 7)),
      targets={ICE: 30, 204: 25}, stars=(7000, 11000, 15000), desc="Break the thick ice between the rails and clear 25 purple cubes.")

# ---- floor 7 -------------------------------------------------------------------------------
level(73, goal="timed", time=120, colours=6, map=HEART, cubes=merge(cells('b', (2, 2), (2, 6)), cells('S', (4, 4))),
      drops_extra="204-6:2", score=12000, stars=(12000, 16000, 20000), desc="Score 12000 points in 120 seconds on the heart.")
level(74, goal="targets", moves=32, colours=5, buffs=merge(block('P', [3, 5], [0, 8]), cells('P', (0, 4))),
      above=block('c', [8], [0, 1, 7, 8]), targets={VENOM: 5, CRATE: 4}, stars=(6500, 10500, 14500),
      desc="Clear all 5 venom blots before they spread and smash 4 crates.")
level(75, goal="targets", moves=32, colours=5, buffs=cells('M', (3, 1), (3, 7), (5, 4), (1, 4)), above=block('f', [6], range(2, 7)),
      cubes=cells('A', (0, 2)), targets={FURBALL: 4, FROST: 5, COLLECTABLE: 2},
      collect={"num": 2, "rand": [20, 30], "step": [8, 18], "exits": [3, 7]}, stars=(7000, 11000, 15000),
      desc="Catch the furballs, free the frozen cubes and bring 2 acorns down.")
level(76, goal="moves", moves=24, colours=5, map=SMALL_SQUARE, shift="both",
      above=merge(block('^', [5], range(0, 8)), cells('>', (1, 3), (2, 3), (3, 3), (4, 3))), score=8000,
      stars=(8000, 12000, 16000), desc="Score more than 8000 points on the small board with rails.")
level(77, goal="targets", moves=32, colours=5, cubes=cells('*', (4, 4)), targets={3: 2, 11: 1},
      stars=(7000, 11000, 15000), desc="Clear 2 super cubes and swap one with another special cube. The first one is waiting.")
level(78, goal="targets", moves=34, colours=5, map=CROSS, below=block('i', range(3, 6), range(3, 6)),
      above=cells('f', (4, 1), (4, 7), (2, 4)),
      buffs=merge(cells('V', (6, 3), (6, 5), (6, 4)), cells('P', (1, 2), (1, 6))),
      targets={ICE: 9, FROST: 3, VINE: 3, VENOM: 2}, stars=(7000, 11000, 15000),
      desc="Break the ice, free the frost, cut the vines and clear the venom on the cross.")
level(79, goal="targets", moves=30, colours=5, cubes=cells('g', (4, 1), (4, 7)), drops_extra="201-5:1;203-5:1", gift=506,
      targets={201: 35, 203: 35}, stars=(6500, 10500, 14500),
      desc="Clear 35 red and 35 green cubes. More gift boxes fall in, with five more moves inside.")
level(80, goal="targets", moves=32, colours=5, map=PORTAL_GAP, portals=GAP_PORTALS, buffs=cells('E', (1, 4), (7, 4)),
      targets={NEST: 10, 200: 30}, stars=(7000, 11000, 15000), desc="Hit the two nests 10 times and clear 30 yellow cubes.")
level(81, goal="timed", time=100, colours=6, map=DIAMOND, cubes=block('S', [4], [1, 3, 5, 7]), drops_extra="207:2",
      score=10000, stars=(10000, 14000, 18000), desc="Score 10000 points in 100 seconds. Silver cubes keep falling in.")
level(82, goal="targets", moves=32, colours=5, map=DIAMOND, below=block('I', range(3, 6), range(1, 8)),
      above=cells('s', (8, 3), (8, 4), (8, 5)), targets={ICE: 42, STONE: 3}, stars=(7000, 11000, 15000),
      desc="Break the thick ice across the diamond and the 3 stones at its foot.")
level(83, goal="targets", moves=34, colours=5, map=LADDER_GAP, portals=LADDER_PORTALS, buffs=block('V', [7], [0, 2, 4, 6, 8]),
      targets={COLLECTABLE: 4, VINE: 5}, collect={"num": 4, "rand": [20, 20, 20, 20], "step": [5, 12, 19, 26], "exits": [1, 3, 5, 7, 9]},
      stars=(7000, 11000, 15000), desc="Bring 4 acorns down through the portals and cut the 5 vines.")
level(84, goal="moves", moves=25, colours=5, above=merge(RAIL_CORNERS, cells('f', (4, 3), (4, 5))),
      cubes=cells('b', (1, 1), (1, 7), (7, 1), (7, 7)), drops_extra="205-6:3", score=9500, stars=(9500, 13500, 17500),
      desc="Score more than 9500 points among rails, frost and bubbles.")

# ---- floor 8 -------------------------------------------------------------------------------
level(85, goal="targets", moves=34, colours=5, buffs=cells('K', (2, 2), (2, 6), (6, 2), (6, 6)),
      targets={BLACK_FURBALL: 4, FURBALL: 8}, stars=(7500, 11500, 15500), desc="Split the 4 black furballs and catch all 8 furballs.")
level(86, goal="targets", moves=32, colours=5, cubes=merge(cells('w', (3, 3), (5, 5)), cells('l', (3, 5)), cells('k', (5, 3))),
      targets={2: 4, 9: 2}, stars=(7500, 11500, 15500), desc="Clear 4 wrap cubes and make 2 special swaps with a wrap cube.")
level(87, goal="targets", moves=34, colours=5, buffs=merge(cells('P', (4, 0), (4, 8), (0, 4)), cells('E', (4, 4)), cells('M', (6, 2), (6, 6))),
      targets={VENOM: 3, NEST: 6, FURBALL: 2}, stars=(7500, 11500, 15500), desc="Clear the venom, hit the nest and catch both furballs.")
level(88, goal="timed", time=90, colours=5, map=NO_TOP_LINE, shift="up", alternatives=10,
      cubes=cells('b', (3, 2), (3, 6), (6, 4)), drops_extra="203-6:2", score=9000, stars=(9000, 13000, 17000),
      desc="Score 9000 points in 90 seconds among the bubbles.")
level(89, goal="targets", moves=34, colours=5, above=merge(block('c', [7, 8], [0, 1, 7, 8]), block('c', [8], [2, 6])),
      cubes=cells('S', (3, 4), (5, 2), (5, 6)), drops_extra="207:1", targets={CRATE: 10, SILVER: 6}, stars=(7500, 11500, 15500),
      desc="Smash 10 crates and 6 silver cubes.")
level(90, goal="targets", moves=34, colours=5, below=block('i', [8], range(0, 9)), above=block('c', [0], [0, 8]),
      buffs=block('V', [3], range(2, 7)), cubes=cells('A', (0, 4)), targets={ICE: 9, CRATE: 2, VINE: 5, COLLECTABLE: 3},
      collect={"num": 3, "rand": [20, 20, 20], "step": [6, 14, 22], "exits": [2, 5, 8]}, stars=(8000, 12000, 16000),
      desc="Break the ice, smash the crates, cut the vines and bring 3 acorns down.")
level(91, goal="moves", moves=25, colours=5, map=HOURGLASS, portals=HOURGLASS_PORTALS, above=block('f', [4], range(3, 6)),
      cubes=cells('S', (1, 4), (7, 4)), score=10000, stars=(10000, 14000, 18000),
      desc="Score more than 10000 points through the waist.")
level(92, goal="targets", moves=32, colours=6, map=HEART, alternatives=12, targets={200: 30, 201: 30, 202: 30, 203: 30},
      stars=(8000, 12000, 16000), desc="Clear 30 yellow, 30 red, 30 blue and 30 green cubes on the heart.")
level(93, goal="timed", time=100, colours=5, map=PORTAL_GAP, portals=GAP_PORTALS, above=RAIL_CORNERS, score=10000,
      stars=(10000, 14000, 18000), desc="Score 10000 points in 100 seconds between fenced corners and portals.")
level(94, goal="targets", moves=34, colours=5, below=block('I', range(6, 9), range(2, 7)), above=block('n', [2], [1, 3, 5, 7]),
      buffs=cells('P', (4, 0), (4, 8)), targets={ICE: 30, NET: 4, VENOM: 2}, stars=(8000, 12000, 16000),
      desc="Break the thick ice, the 4 nets and the venom.")
level(95, goal="targets", moves=34, colours=5, map=TWIN_GAP, portals=TWIN_PORTALS, buffs=cells('M', (4, 3), (4, 5)),
      cubes=cells('A', (0, 4)), targets={COLLECTABLE: 4, FURBALL: 2},
      collect={"num": 4, "rand": [20, 20, 20, 20], "step": [5, 12, 19, 26], "exits": [2, 4, 6, 8]}, stars=(8000, 12000, 16000),
      desc="Bring 4 acorns down and catch the 2 furballs.")
level(96, goal="targets", moves=34, colours=5, cubes=merge(cells('l', (4, 1)), cells('k', (4, 7)), cells('w', (1, 4), (7, 4))),
      targets={1: 12, 10: 3}, stars=(8000, 12000, 16000),
      desc="Clear 12 line or column cubes and make 3 special swaps with one of them.")

# ---- floor 9 -------------------------------------------------------------------------------
level(97, goal="targets", moves=35, colours=5, buffs=merge(cells('K', (2, 4)), cells('E', (5, 1), (5, 7)), block('V', [7], range(3, 6))),
      below=block('i', [8], range(0, 9)), targets={BLACK_FURBALL: 1, NEST: 8, VINE: 3, ICE: 9}, stars=(8500, 12500, 16500),
      desc="Split the black furball, hit the nests, cut the vines and break the ice.")
level(98, goal="moves", moves=26, colours=6, map=FUNNEL, above=merge(block('n', [2], [2, 6]), block('s', [8], [0, 8])),
      buffs=cells('V', (5, 2), (5, 6)), cubes=cells('w', (4, 4)), score=11000, stars=(11000, 15000, 19000),
      desc="Score more than 11000 points with all six colours.")
level(99, goal="timed", time=120, colours=6, map=CROSS, cubes=merge(cells('b', (2, 2), (2, 6)), cells('S', (6, 2), (6, 6))),
      drops_extra="207:1;200-6:2", score=13000, stars=(13000, 17000, 21000),
      desc="Score 13000 points in 120 seconds among bubbles and silver cubes.")
level(100, goal="targets", moves=36, colours=5, map=BOAT, below=block('I', range(3, 6), range(2, 7)),
       above=cells('f', (1, 1), (1, 7), (2, 4)), buffs=cells('P', (4, 0), (4, 8)), cubes=cells('A', (0, 4)),
       targets={ICE: 30, FROST: 3, VENOM: 2, COLLECTABLE: 3},
       collect={"num": 3, "rand": [20, 20, 20], "step": [8, 18, 28], "exits": [4, 5, 6]}, stars=(9000, 13000, 17000),
       desc="The last level: break the thick ice, free the frost, clear the venom and bring 3 acorns down.")

LOSE_TEXT = {"targets": "The goal was not reached. Try again!",
             "timed": "Time is up before the score was reached. Try again!",
             "moves": "The moves ran out before the score was reached. Try again!"}


def layer(spec, key):
    rows = spec.get(key, PLAIN)
    assert len(rows) == 9 and all(len(r) == 9 for r in rows), (spec["id"], key)
    return rows


def build_cubes(spec, rng):
    """Texts of the initial-cube grid: no line of three of one colour at the start."""
    shape, above, buffs, marks = layer(spec, "map"), layer(spec, "above"), layer(spec, "buffs"), layer(spec, "cubes")
    colours = COLOURS[:spec["colours"]]
    fixed = spec.get("fixed", {})
    alternatives = spec.get("alternatives", 0)
    sets = [[None] * 9 for _ in range(9)]   # the colours a cell may hold, for the run test
    for (l, r), kind in fixed.items():
        sets[l][r] = [kind]
    texts = [["0"] * 9 for _ in range(9)]

    def safe(l, r, choice):
        """No three cells in a line can end up with one colour, whatever the alternatives pick."""
        for dl, dr in ((0, 1), (1, 0)):
            for start in range(-2, 1):
                cells = [(l + (start + k) * dl, r + (start + k) * dr) for k in range(3)]
                if any(not (0 <= a < 9 and 0 <= b < 9) for a, b in cells):
                    continue
                others = [sets[a][b] for a, b in cells if (a, b) != (l, r)]
                if all(others) and set(choice) & set(others[0]) & set(others[1]):
                    return False
        return True

    for l in range(9):
        for r in range(9):
            mark = marks[l][r]
            if shape[l][r] == 'x' or above[l][r] in EMPTY_ABOVE or buffs[l][r] in EMPTY_BUFFS or mark == '0':
                continue
            if mark in "SA*":
                texts[l][r] = {'S': str(SILVER), 'A': str(COLLECTABLE), '*': "%d-7" % SUPER}[mark]
                continue
            if (l, r) in fixed:
                choice = [fixed[(l, r)]]
            elif mark == '?' or (alternatives and (l * 9 + r) % 7 == 3 and (l * 9 + r) // 7 < alternatives):
                options = [[a, b] for a in colours for b in colours if a < b and safe(l, r, [a, b])]
                choice = rng.choice(options)
            else:
                choice = rng.choice([[c] for c in colours if safe(l, r, [c])])
            sets[l][r] = choice
            status = {'g': "-5", 'b': "-6", 'l': "-2", 'k': "-3", 'w': "-4"}.get(mark, "")
            texts[l][r] = ":".join("%d%s" % (c, status) for c in choice)
    return texts


def map_texts(rows, table):
    return [[table.get(ch, "0") for ch in row] for row in rows]


def portal_texts(spec):
    texts = [["0"] * 9 for _ in range(9)]
    for (entrance, exit_) in spec.get("portals", []):
        el, er = entrance
        xl, xr = exit_
        texts[el][er] = "0:0:%d;%d:%d:%d" % (PORTAL_RIM, xl + 1, xr + 1, PORTAL_ENTRANCE)
        texts[xl][xr] = "1-%d:%d:%d;0:0:%d" % (el + 1, er + 1, PORTAL_EXIT, PORTAL_RIM)
    return texts


def grid_rows(n, texts):
    rows = []
    for l in range(9):
        row = {"checkpointId": n, "linenum": l + 1}
        for r in range(9):
            row["column%d" % (r + 1)] = texts[l][r]
        rows.append(row)
    return rows


def barrier_row(spec):
    n, goal = spec["id"], spec["goal"]
    row = {"ID": n, "DESC": spec["desc"], "PHYSICAL": 5, "LOSE_DESC": LOSE_TEXT[goal]}
    one, two, three = spec["stars"]
    row.update({"ONESTAR": one, "TWOSTAR": two, "THREESTAR": three})
    if goal == "targets":
        targets = spec["targets"]
        assert len(targets) <= 4, n
        row.update({"AWARDTYPE": 1, "STEP": spec["moves"],
                    "AWARD": "|".join("%d;%d" % (k, targets[k]) for k in sorted(targets)),
                    "AWARDICON": "|".join(TARGET_ICONS[k] for k in sorted(targets))})
    elif goal == "timed":
        row.update({"AWARDTYPE": 2, "STEP": 0, "AWARD": "%d;%d" % (spec["time"], spec["score"])})
    else:
        row.update({"AWARDTYPE": 3, "STEP": spec["moves"], "AWARD": "0;%d" % spec["score"]})
    row["ITEMS"] = "|".join(str(i) for i in BOOSTERS)
    row["BATTLEITEM"] = "|".join(str(i) for i in (BATTLE_ITEMS[:4] if n < 5 else BATTLE_ITEMS))
    return row


def drop_rows(spec):
    weights = ";".join("%d:10" % c for c in COLOURS[:spec["colours"]])
    if "drops_extra" in spec:
        weights += ";" + spec["drops_extra"]
    return [{"checkpointId": spec["id"], "columnId": c, "chance": weights, "extraDropRatio": 20} for c in range(1, 9)]


def collectable_row(spec):
    row = {"checkpointId": spec["id"], "lihe_daoju": spec.get("gift", -1), "wandou_num": 0, "wandou_id": COLLECTABLE,
           "wandou_rand": "", "wandou_step": "", "wandou_dropLines": "", "rightMove": 0, "upMove": 0}
    if "collect" in spec:
        c = spec["collect"]
        row.update({"wandou_num": c["num"], "wandou_rand": ";".join(map(str, c["rand"])),
                    "wandou_step": ";".join(map(str, c["step"])), "wandou_dropLines": ";".join(map(str, c["exits"]))})
    if spec.get("shift") in ("right", "both"):
        row["rightMove"] = 1
    if spec.get("shift") in ("up", "both"):
        row["upMove"] = 1
    return row


def star_award_row(spec):
    n = spec["id"]
    gold = n % 5 == 0  # every fifth level pays gold instead of silver
    base = 2 if gold else 50 + 10 * (n // 4)
    return {"GateId": n, "Star1_1": base, "Star1_2": 1, "Star2_1": base * 2, "Star2_2": 2, "Star3_1": base * 3,
            "Star3_2": 3, "Star4_1": 0, "Star4_2": 0, "Normal_1": 0, "Normal_2": 0, "Type": 1 if gold else 2,
            "Star1_1_icon": "icon_gold.png" if gold else "icon_silver.png", "Star1_2_icon": "icon_energy.png"}


def recipe_drop_rows():
    # Ingredient d is found in level 5 x d, which is what the recipe book tells the player.
    return [{"FLOORID": 5 * d, "ID": d, "RATE": 40, "NUM": 1} for d in range(1, 21)]


def write(out, name, rows):
    with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows))
        f.write("\n]\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the level tables.")
    parser.add_argument("out", nargs="?", default=RES_DATA, help="output folder (default: res/data)")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    grids = {k: [] for k in ("config", "below", "above", "init", "buff", "csm")}
    barrier, drops, collect, stars = [], [], [], []
    for spec in LEVELS:
        n = spec["id"]
        rng = random.Random(n)
        shape = layer(spec, "map")
        grids["config"] += grid_rows(n, [["0" if ch == 'x' else "1" for ch in row] for row in shape])
        grids["below"] += grid_rows(n, map_texts(layer(spec, "below"), BELOW))
        grids["above"] += grid_rows(n, map_texts(layer(spec, "above"), ABOVE))
        grids["init"] += grid_rows(n, build_cubes(spec, rng))
        grids["buff"] += grid_rows(n, map_texts(layer(spec, "buffs"), BUFFS))
        grids["csm"] += grid_rows(n, portal_texts(spec))
        barrier.append(barrier_row(spec))
        drops += drop_rows(spec)
        collect.append(collectable_row(spec))
        stars.append(star_award_row(spec))
    write(out, "checkPointConfig.json", grids["config"])
    write(out, "checkPointIceBelow.json", grids["below"])
    write(out, "checkPointIceAbove.json", grids["above"])
    write(out, "checkPointIteminit.json", grids["init"])
    write(out, "checkPointBuffConfig.json", grids["buff"])
    write(out, "chuanSongMen.json", grids["csm"])
    write(out, "Barrier.json", barrier)
    write(out, "dropChanceConfig.json", drops)
    write(out, "wanDouLiHeConfig.json", collect)
    write(out, "GateStarAward.json", stars)
    write(out, "shipudrop.json", recipe_drop_rows())


if __name__ == "__main__":
    main()
