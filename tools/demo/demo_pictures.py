"""Draws the demo pictures: a sunset over the sea with a sail boat (asymmetric and colourful),
a tiled pattern, and a large landscape, and writes them in the forms make_demo needs."""
import struct
import sys

from PIL import Image, ImageDraw

out = sys.argv[1]


def sunset(width, height):
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    horizon = height * 3 // 5
    for y in range(horizon):  # sky: deep blue at the top to orange at the horizon
        t = y / horizon
        draw.line([(0, y), (width, y)], fill=(int(40 + 215 * t), int(20 + 120 * t), int(120 - 90 * t)))
    for y in range(horizon, height):  # sea: dark to light teal
        t = (y - horizon) / (height - horizon)
        draw.line([(0, y), (width, y)], fill=(0, int(60 + 80 * t), int(110 + 60 * t)))
    sun = width // 8
    cx, cy = width * 2 // 3, horizon
    draw.pieslice([cx - sun, cy - sun, cx + sun, cy + sun], 180, 360, fill=(255, 220, 40))
    for i in range(6):  # the sun's reflection, broken by waves
        y = horizon + 6 + i * 9
        half = sun - i * sun // 7
        draw.line([(cx - half, y), (cx + half, y)], fill=(255, 200, 60), width=3)
    bx, by = width // 5, horizon + height // 10  # a boat on the left, sail pointing right
    draw.polygon([(bx - 40, by), (bx + 50, by), (bx + 35, by + 15), (bx - 30, by + 15)], fill=(120, 50, 20))
    draw.polygon([(bx, by - 5), (bx, by - 90), (bx + 45, by - 5)], fill=(250, 250, 250))
    draw.line([(bx, by), (bx, by - 95)], fill=(60, 30, 10), width=3)
    draw.rectangle([8, 8, 8 + width // 10, 8 + height // 12], outline=(255, 255, 255), width=2)  # top-left mark
    return image


def tiles(width, height):
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    colours = [(230, 57, 70), (241, 250, 238), (168, 218, 220), (69, 123, 157), (29, 53, 87), (255, 183, 3)]
    size = 40
    for row in range(height // size + 1):
        for column in range(width // size + 1):
            colour = colours[(row * 2 + column * 3 + row * column) % len(colours)]
            x, y = column * size, row * size
            draw.rectangle([x, y, x + size - 1, y + size - 1], fill=colour)
            if (row + column) % 3 == 0:
                draw.ellipse([x + 8, y + 8, x + size - 9, y + size - 9], fill=colours[(row + 1) % len(colours)])
    return image


def write_wpg(image, path):
    """A WordPerfect graphic of 256 colours: file header, start record, colour map record,
    a run-length bitmap record and the end record."""
    indexed = image.convert("P", palette=Image.ADAPTIVE, colors=256)
    palette = indexed.getpalette()[: 256 * 3]
    palette += [0] * (768 - len(palette))
    width, height = indexed.size
    pixels = indexed.tobytes()

    def record(kind, body):
        if len(body) < 0xFF:
            return bytes([kind, len(body)]) + body
        return bytes([kind, 0xFF]) + struct.pack("<H", len(body)) + body if len(body) < 0x8000 else (
            bytes([kind, 0xFF]) + struct.pack("<HH", 0x8000 | (len(body) >> 16), len(body) & 0xFFFF) + body)

    encoded = bytearray()
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        x = 0
        while x < width:  # runs: 80h + count, then the byte; literals: count, then the bytes
            run = 1
            while x + run < width and run < 127 and row[x + run] == row[x]:
                run += 1
            if run > 2:
                encoded += bytes([0x80 | run, row[x]])
                x += run
            else:
                end = x
                while end < width and end - x < 127 and not (
                        end + 2 < width and row[end] == row[end + 1] == row[end + 2]):
                    end += 1
                end = max(end, x + 1)
                encoded += bytes([end - x]) + row[x:end]
                x = end
    header = b"\xFFWPC" + struct.pack("<IBBBBHH", 16, 1, 0x16, 1, 0, 0, 0)
    start = record(0x0F, struct.pack("<BBHH", 1, 0, width, height))
    colour_map = bytes([0x0E, 0xFF]) + struct.pack("<HHH", 4 + 768, 0, 256) + bytes(palette)
    bitmap = record(0x0B, struct.pack("<HHHHH", width, height, 8, 75, 75) + bytes(encoded))
    with open(path, "wb") as f:
        f.write(header + start + colour_map + bitmap + record(0x10, b""))


picture = sunset(320, 200)
picture.save(f"{out}/sunset.ppm")
picture.save(f"{out}/sunset.pcx")
picture.convert("P", palette=Image.ADAPTIVE, colors=256).save(f"{out}/sunset8.pcx")
picture.convert("P", palette=Image.ADAPTIVE, colors=16).convert("RGB").save(f"{out}/sunset16.ppm")
picture.convert("1").save(f"{out}/sunset1.pcx")
pattern = tiles(200, 120)
pattern.save(f"{out}/tiles.pcx")
pattern.convert("P", palette=Image.ADAPTIVE, colors=256).save(f"{out}/tiles8.pcx")
sunset(1024, 768).save(f"{out}/big.pcx")
write_wpg(picture, f"{out}/sunset.wpg")
