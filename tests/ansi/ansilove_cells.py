#!/usr/bin/python3
"""Compares a text screen of VIZMOR (the @text and @attrs dumps of its key script) with the
bottom rows of what ansilove renders of the same ANSI file, cell by cell.

ansilove draws each cell as an 8x16 glyph of its own font in one of 16 colours on one of 8
backgrounds (no blink). The glyph of every character code is taken from ansilove itself: it
renders a file that holds all 256 codes, and a cell of the artwork is compared with the
glyph of the code VIZMOR shows there, in VIZMOR's foreground and background colours.

ansilove's picture ends with the last row it drew on, while the PC's screen scrolls one row
further when the art ends with a line feed (the cursor's row is always on the screen): the
last row of the picture is matched with the last row of the screen that is not blank, and the
rows below it must be blank.

usage: ansilove_cells.py ART.ANS TEXT ATTRS WORK_FOLDER [ROW,COLUMN ...]
The cells given (1-based) are left out: where the two are known to differ.
Prints one line per cell that differs ("row column: ..."), then "cells N differ M"; the
exit code is 0 when every cell agrees, 1 otherwise, 2 when something could not be run.
"""

import os
import subprocess
import sys

from PIL import Image

CELL_WIDTH = 8
CELL_HEIGHT = 16
# Codes ansilove does not draw as glyphs: tab, line feed, carriage return, end of text, escape.
UNDRAWN = (9, 10, 13, 26, 27)
# The PC's 16 text colours by colour number (bit 0 blue, bit 1 green, bit 2 red, bit 3 bright).
PC_COLOURS = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
    (255, 85, 255), (255, 255, 85), (255, 255, 255),
]
# Codes 01h-1Fh and 7Fh as VIZMOR writes them in a text dump; 00h is a blank.
LOW_SYMBOLS = ("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A"
               "\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192"
               "\u2190\u221F\u2194\u25B2\u25BC")


def code_of():
    table = {" ": 0x20, "\u2302": 0x7F}
    for code, symbol in enumerate(LOW_SYMBOLS, start=1):
        table[symbol] = code
    for code in range(0x80, 0x100):
        table[bytes([code]).decode("cp437")] = code
    for code in range(0x21, 0x7F):
        table[chr(code)] = code
    return table


def render(ans, png):
    subprocess.run(["ansilove", "-o", png, ans], check=True, stdout=subprocess.DEVNULL)
    image = Image.open(png)
    rgb = image.convert("RGB")
    return rgb, rgb.size[0] // CELL_WIDTH, rgb.size[1] // CELL_HEIGHT


def cell_pixels(image, column, row):
    return [image.getpixel((column * CELL_WIDTH + x, row * CELL_HEIGHT + y))
            for y in range(CELL_HEIGHT) for x in range(CELL_WIDTH)]


def glyph_table(work):
    """Each drawable code's glyph as 128 booleans, from ansilove's rendering of all codes."""
    codes = [code if code not in UNDRAWN else 0x20 for code in range(256)]
    data = b"".join(bytes(codes[row * 16:row * 16 + 16]) + b"\r\n" for row in range(16))
    ans = os.path.join(work, "glyphs.ans")
    with open(ans, "wb") as out:
        out.write(data)
    image, _, _ = render(ans, os.path.join(work, "glyphs.png"))
    return {code: [pixel != (0, 0, 0) for pixel in cell_pixels(image, code % 16, code // 16)]
            for code in range(256) if code not in UNDRAWN}


def is_blank(character, attribute):
    """Whether a cell shows nothing but black: a blank on black, or a full block in black."""
    value = int(attribute, 16)
    if character == "\u2588":
        return value & 15 == 0
    return (value >> 4) & 7 == 0


def main():
    ans, text_path, attrs_path, work = sys.argv[1:5]
    left_out = {tuple(int(n) - 1 for n in cell.split(",")) for cell in sys.argv[5:]}
    glyphs = glyph_table(work)
    codes = code_of()
    with open(text_path, encoding="utf-8") as text_file:
        text = text_file.read().split("\n")[:-1]
    with open(attrs_path) as attrs_file:
        attrs = attrs_file.read().split("\n")[:-1]
    art, columns, rows = render(ans, os.path.join(work, "art.png"))
    screen_rows = len(text)
    blank_code = codes[" "]
    bottom = screen_rows - 1
    while bottom > 0 and all((bottom, i) in left_out or (codes.get(c) in (blank_code, 0xDB) and
                             is_blank(c, attrs[bottom][2 * i:2 * i + 2])) for i, c in enumerate(text[bottom])):
        bottom -= 1
    differing = 0
    for row in range(screen_rows):
        art_row = rows - 1 - (bottom - row)  # the screen shows the bottom of the artwork
        for column in range(min(columns, len(text[row]))):
            if (row, column) in left_out:
                continue
            code = codes.get(text[row][column], -1)
            attribute = int(attrs[row][2 * column:2 * column + 2], 16)
            foreground = PC_COLOURS[attribute & 15]
            background = PC_COLOURS[(attribute >> 4) & 7]  # bit 7 blinks
            if art_row < 0 or art_row >= rows:
                shown = [(0, 0, 0)] * (CELL_WIDTH * CELL_HEIGHT)
            else:
                shown = cell_pixels(art, column, art_row)
            glyph = glyphs.get(code)
            expected = None if glyph is None else [foreground if lit else background for lit in glyph]
            if expected != shown:
                differing += 1
                print("%d %d: code %02X attribute %02X" % (row + 1, column + 1, code, attribute))
    print("cells %d differ %d" % (screen_rows * 80, differing))
    return 0 if differing == 0 else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, subprocess.CalledProcessError) as error:
        print(error)
        sys.exit(2)
