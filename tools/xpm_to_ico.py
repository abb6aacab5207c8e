#!/usr/bin/python3
"""Makes the Windows icon file of the program from its XPM picture.

    xpm_to_ico.py XPM ICO           writes ICO
    xpm_to_ico.py --check XPM ICO   exit code 1 unless ICO is what XPM makes

The icon holds the picture at 16, 24, 32 and 48 pixels, each as a 32-bit image with an
alpha channel and its 1-bit mask (the form that every Windows version reads). A size
other than the picture's own is drawn by area: each pixel of the icon takes the colours
of the picture's pixels under it, weighted by how much of it they cover, with the
transparent ones counting as colourless (premultiplied alpha). The same XPM always
gives the same bytes: resources/zelmarin.ico is made with this script from
resources/zelmarin.xpm, and a test of the Linux build checks it with --check. The icon
file is kept in the sources so that the Windows build needs no tool of the build machine
besides the cross compiler and its resource compiler.

Python's standard library only; the XPM may have one or two characters a pixel and
colours as #RRGGBB or None.
"""

import re
import struct
import sys

SIZES = (16, 24, 32, 48)


def read_xpm(path):
    """The picture as rows of (r, g, b, a) tuples, 0..255 each."""
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    table = {}
    for line in strings[1 : 1 + colours]:
        key, colour_fields = line[:per_pixel], line[per_pixel:].split()
        value = colour_fields[colour_fields.index("c") + 1]
        if value.lower() == "none":
            table[key] = (0, 0, 0, 0)
        elif value.startswith("#") and len(value) == 7:
            table[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            raise ValueError(f"{path}: colour {value!r} is neither #RRGGBB nor None")
    rows = []
    for line in strings[1 + colours : 1 + colours + height]:
        if len(line) != width * per_pixel:
            raise ValueError(f"{path}: a row of {len(line)} characters, not {width * per_pixel}")
        rows.append([table[line[x * per_pixel : (x + 1) * per_pixel]] for x in range(width)])
    if len(rows) != height:
        raise ValueError(f"{path}: {len(rows)} rows, not {height}")
    return rows


def resample(rows, size):
    """The picture drawn at size x size by area, in exact rational steps."""
    height, width = len(rows), len(rows[0])
    if (width, height) == (size, size):
        return [list(row) for row in rows]
    out = []
    for oy in range(size):
        out_row = []
        for ox in range(size):
            # The icon pixel covers [ox*width/size, (ox+1)*width/size) of the picture;
            # in units of 1/size of a picture pixel that is [ox*width, (ox+1)*width).
            acc = [0, 0, 0, 0]
            for sy in range(oy * height // size, min(height, -(-(oy + 1) * height // size))):
                cover_y = min((oy + 1) * height, (sy + 1) * size) - max(oy * height, sy * size)
                if cover_y <= 0:
                    continue
                for sx in range(ox * width // size, min(width, -(-(ox + 1) * width // size))):
                    cover_x = min((ox + 1) * width, (sx + 1) * size) - max(ox * width, sx * size)
                    if cover_x <= 0:
                        continue
                    weight = cover_x * cover_y
                    r, g, b, a = rows[sy][sx]
                    acc[0] += r * a * weight
                    acc[1] += g * a * weight
                    acc[2] += b * a * weight
                    acc[3] += a * weight
            total = width * height  # the area of an icon pixel, in those units squared
            alpha_sum = acc[3]
            if alpha_sum == 0:
                out_row.append((0, 0, 0, 0))
                continue
            # Colours un-premultiplied, every value rounded half up.
            out_row.append(
                (
                    (2 * acc[0] + alpha_sum) // (2 * alpha_sum),
                    (2 * acc[1] + alpha_sum) // (2 * alpha_sum),
                    (2 * acc[2] + alpha_sum) // (2 * alpha_sum),
                    (2 * alpha_sum + total) // (2 * total),
                )
            )
        out.append(out_row)
    return out


def icon_image(pixels):
    """One image of the icon file: BITMAPINFOHEADER (twice the height, for the mask),
    the BGRA rows bottom-up, then the mask rows (1 = transparent), each padded to 4 bytes."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            colour += bytes((b, g, r, a))
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def ico(rows):
    images = [icon_image(resample(rows, size)) for size in SIZES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        # Width and height of 256 would be written as 0; these are all below.
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def main():
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    if len(args) != 2:
        print("usage: xpm_to_ico.py [--check] XPM ICO", file=sys.stderr)
        return 2
    data = ico(read_xpm(args[0]))
    if check:
        with open(args[1], "rb") as f:
            if f.read() == data:
                return 0
        print(f"{args[1]} is not the icon of {args[0]}: make it again with tools/xpm_to_ico.py {args[0]} {args[1]}",
              file=sys.stderr)
        return 1
    with open(args[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
