"""Checks that a window's _NET_WM_ICON, as printed by `xprop -notype 32c _NET_WM_ICON`, is the
picture of the given PNG file, pixel for pixel.

usage: xprop -id WINDOW -notype 32c _NET_WM_ICON | check_window_icon.py ICON.png
"""
import sys

from PIL import Image

# Edge pixels that are only partly opaque may round differently on their way through Qt.
TOLERANCE = 2


def window_icon(xprop_output):
    _, _, values = xprop_output.partition("=")
    if not values.strip():
        sys.exit("the window has no _NET_WM_ICON")
    numbers = [int(v) for v in values.split(",")]
    width, height = numbers[0], numbers[1]
    argb = numbers[2:2 + width * height]
    pixels = [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) for v in argb]
    return (width, height), pixels


def main(png_path):
    size, pixels = window_icon(sys.stdin.read())
    expected = Image.open(png_path).convert("RGBA")
    if size != expected.size:
        sys.exit(f"window icon is {size[0]} x {size[1]}, {png_path} is {expected.width} x {expected.height}")
    for i, (got, want) in enumerate(zip(pixels, expected.getdata())):
        if got[3] == 0 and want[3] == 0:
            continue
        if max(abs(g - w) for g, w in zip(got, want)) > TOLERANCE:
            x, y = i % size[0], i // size[0]
            sys.exit(f"window icon pixel ({x}, {y}) is {got}, {png_path} has {want}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
