"""Writes the demo's ANSI art: text in code page 437 with colour and cursor sequences."""
import sys

folder = sys.argv[1]
ESC = "\x1b["
BLOCK, LIGHT, MEDIUM, DARK, UPPER, LOWER = "\xdb", "\xb0", "\xb1", "\xb2", "\xdf", "\xdc"


def save(name, text):
    with open(f"{folder}/{name}", "wb") as f:
        f.write(text.encode("latin-1"))


def banner():
    letters = {
        "V": ["#   #", "#   #", " # # ", " # # ", "  #  "],
        "I": ["#####", "  #  ", "  #  ", "  #  ", "#####"],
        "Z": ["#####", "   # ", "  #  ", " #   ", "#####"],
        "M": ["#   #", "## ##", "# # #", "#   #", "#   #"],
        "O": [" ### ", "#   #", "#   #", "#   #", " ### "],
        "R": ["#### ", "#   #", "#### ", "#  # ", "#   #"],
    }
    colours = [31, 33, 32, 36, 34, 35]
    out = ESC + "0m" + ESC + "2J"
    for row in range(5):
        out += ESC + f"{row + 3};10H"
        for i, letter in enumerate("VIZMOR"):
            out += ESC + f"1;{colours[i]}m"
            out += "".join(BLOCK if c == "#" else " " for c in letters[letter][row]) + "  "
        out += "\r\n"
    out += ESC + "0;44;37m" + ESC + "10;10H" + " pictures, ANSI art and conversions " + ESC + "0m\r\n"
    for row in range(12, 20):
        out += ESC + f"{row};1H"
        for column in range(80):
            shade = [LIGHT, MEDIUM, DARK, BLOCK][(row + column) % 4]
            out += ESC + f"{30 + (column // 10) % 8}m" + shade
    return out + ESC + "0m\r\n"


def landscape():
    out = ESC + "0m" + ESC + "2J" + ESC + "1;1H"
    for row in range(24):
        for column in range(80):
            if row < 10:
                sun = (column - 60) ** 2 + ((row - 5) * 2) ** 2 < 30
                out += (ESC + "1;33;44m" + BLOCK) if sun else (ESC + "0;34;44m" + (LIGHT if (row * 7 + column) % 11 == 0 else " "))
            elif row < 10 + (column * 7 % 13) // 4:
                out += ESC + "0;32;44m" + LOWER
            elif row < 16:
                out += ESC + "0;32;42m" + (MEDIUM if (row + column) % 5 == 0 else " ")
            else:
                out += ESC + "0;36;46m" + ("~" if (row * 3 + column) % 7 == 0 else " ")
        out += ESC + "0m\r\n"
    out += ESC + "5;10H" + ESC + "1;37;44m" + "A quiet valley" + ESC + "0m"
    return out


def boxes():
    out = ESC + "0m" + ESC + "2J"
    for n in range(12):
        top, left = 2 + n, 4 + n * 5
        colour = 41 + n % 7
        out += ESC + f"{top};{left}H" + ESC + f"1;37;{colour}m" + "\xc9" + "\xcd" * 10 + "\xbb"
        out += ESC + f"{top + 1};{left}H" + "\xba" + f" box {n + 1:2d}   " + "\xba"
        out += ESC + f"{top + 2};{left}H" + "\xc8" + "\xcd" * 10 + "\xbc"
    out += ESC + "0m" + ESC + "22;1H" + ESC + "s" + ESC + "1;5;31mBlinking red" + ESC + "u" + ESC + "1B"
    return out + ESC + "0mThe end.\r\n"


save("BANNER.ANS", banner())
save("VALLEY.ANS", landscape())
save("BOXES.ANS", boxes())
