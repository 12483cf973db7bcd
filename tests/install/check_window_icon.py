"""Checks that a window's _NET_WM_ICON, as printed by `xprop -notype 32c _NET_WM_ICON`, holds the
game's icon at each size drawn in the folder (tavelune-N.png), pixel for pixel, and no other.

usage: xprop -len 1000000 -id WINDOW -notype 32c _NET_WM_ICON | check_window_icon.py ICON_FOLDER
"""
import pathlib
import re
import sys

from PIL import Image

# Edge pixels that are only partly opaque may round differently on their way through Qt.
TOLERANCE = 2


def window_icons(xprop_output):
    """The icons of the property, each as (width, height) -> pixels."""
    _, _, values = xprop_output.partition("=")
    if not values.strip():
        sys.exit("the window has no _NET_WM_ICON")
    numbers = [int(v) for v in values.split(",")]
    icons = {}
    while numbers:
        width, height = numbers[0], numbers[1]
        argb, numbers = numbers[2:2 + width * height], numbers[2 + width * height:]
        icons[(width, height)] = [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) for v in argb]
    return icons


def compare(size, pixels, png_path):
    expected = Image.open(png_path).convert("RGBA")
    if size != expected.size:
        sys.exit(f"{png_path} is {expected.width} x {expected.height}, not {size[0]} x {size[1]}")
    for i, (got, want) in enumerate(zip(pixels, expected.getdata())):
        if got[3] == 0 and want[3] == 0:
            continue
        if max(abs(g - w) for g, w in zip(got, want)) > TOLERANCE:
            x, y = i % size[0], i // size[0]
            sys.exit(f"window icon {size[0]} x {size[1]}: pixel ({x}, {y}) is {got}, "
                     f"{png_path} has {want}")


def main(folder):
    icons = window_icons(sys.stdin.read())
    drawn = {}
    for path in pathlib.Path(folder).glob("tavelune-*.png"):
        n = int(re.fullmatch(r"tavelune-(\d+)\.png", path.name).group(1))
        drawn[(n, n)] = path
    if sorted(icons) != sorted(drawn):
        sys.exit(f"the window's icon sizes are {sorted(icons)}, the drawn ones {sorted(drawn)}")
    for size, path in drawn.items():
        compare(size, icons[size], path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
