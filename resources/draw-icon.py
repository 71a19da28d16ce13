#!/usr/bin/env python3
# Draws the tool's icon, a ringed planet, into Tarvelle.ico (32 x 32 and 16 x 16, 32-bit) and
# its 32 x 32 pixels into Tarvelle.rgba (red, green, blue, alpha; rows top-down), which the
# program decodes without any image-format plugin.
# Run by hand when the icon changes (python3 draw-icon.py [folder]); the build takes the files
# as they are.
import math
import struct
import sys


def pixel(x, y, size):
    """BGRA of one pixel, 4x4 supersampled."""
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(4):
        for sx in range(4):
            u = (x + (sx + 0.5) / 4) / size * 2 - 1   # -1..1
            v = (y + (sy + 0.5) / 4) / size * 2 - 1
            colour = None
            # The ring, tilted: an ellipse band; its back half lies behind the planet.
            a = math.radians(-20)
            ru = u * math.cos(a) - v * math.sin(a)
            rv = u * math.sin(a) + v * math.cos(a)
            ring = (ru / 0.95) ** 2 + (rv / 0.30) ** 2
            in_ring = 0.62 < ring < 1.0
            planet = u * u + v * v < 0.55 ** 2
            if in_ring and rv < 0:
                colour = (235, 200, 120)         # back of the ring (BGR order below)
            if planet:
                shade = 0.55 + 0.45 * max(0.0, -(u * 0.6 + v * 0.8) / 0.55)
                band = 0.85 if int((v + 1) * 6) % 2 else 1.0
                colour = (int(60 * shade * band), int(150 * shade * band), int(235 * shade * band))
            if in_ring and rv >= 0:
                colour = (250, 225, 150)
            if colour:
                acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 255
    n = 16
    alpha = acc[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    k = 255 / acc[3]
    return (int(acc[0] * k), int(acc[1] * k), int(acc[2] * k), int(alpha))


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):          # bottom-up
        rows.append(b"".join(struct.pack("BBBB", *pixel(x, y, size)) for x in range(size)))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    andmask = b"\0" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    return header + xor + andmask


sizes = [32, 16]
images = [image(s) for s in sizes]
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for s, data in zip(sizes, images):
    out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b"".join(images)
folder = sys.argv[1] if len(sys.argv) > 1 else "."
with open(f"{folder}/Tarvelle.ico", "wb") as f:
    f.write(out)
with open(f"{folder}/Tarvelle.rgba", "wb") as f:
    for y in range(32):
        for x in range(32):
            b, g, r, a = pixel(x, y, 32)
            f.write(struct.pack("BBBB", r, g, b, a))
