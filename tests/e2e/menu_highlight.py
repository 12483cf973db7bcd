"""Opens ﾒﾆｭｰ by Alt, goes to 開始 by Down, and measures on the screen the contrast of the
highlighted title in the menu bar and of the highlighted entry in the drop-down: the highlight is
the colour that most of the highlighted box has; the text's colour, as antialiasing draws its thin
strokes, that of the eighth pixel of the box in order of contrast, so that at least eight of them
stand out as much.

usage: menu_highlight.py WINDOW PID PIC_FOLDER ARTIFACT_FOLDER SCALE
"""
import collections

import screen
from keyboard_play import KeyboardPlayer
from player import Failure, run, window_box

LEAST = 4.5
STROKE_PIXELS = 8
TITLE_WIDTH = 60  # the menu bar's first title, "ﾒﾆｭｰ", lies within this many pixels at scale 1


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(colour):
    r, g, b = (linear(c) for c in colour[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def highlighted_box(shot, ground):
    """The highlight, the most common colour of `shot` other than `ground`, and the box its pixels
    span."""
    counts = collections.Counter(shot.getdata())
    del counts[ground]
    highlight = counts.most_common(1)[0][0]
    xs, ys = [], []
    for y in range(shot.height):
        for x in range(shot.width):
            if shot.getpixel((x, y)) == highlight:
                xs.append(x)
                ys.append(y)
    return highlight, (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def measure(player, shot, ground, what):
    highlight, box = highlighted_box(shot, ground)
    pixels = sorted(shot.crop(box).getdata(), key=lambda pixel: contrast(pixel, highlight),
                    reverse=True)
    if len(pixels) < 2 * STROKE_PIXELS:
        raise Failure(f"{what}: no highlighted box, only {len(pixels)} pixels")
    text = pixels[STROKE_PIXELS - 1]
    ratio = contrast(text, highlight)
    print(f"{what}: text {'#%02x%02x%02x' % text} on {'#%02x%02x%02x' % highlight} in "
          f"{box[2] - box[0]} x {box[3] - box[1]} px, {ratio:.2f} : 1 (its brightest pixel "
          f"{contrast(pixels[0], highlight):.2f} : 1)")
    if ratio < LEAST:
        raise Failure(f"{what}: {ratio:.2f} : 1, less than {LEAST} : 1")


def scenario(player, scale):
    scale = int(scale)
    player.point_at("start")
    menus = player.other_windows()
    if len(menus) != 1:
        raise Failure(f"{len(menus)} windows besides the main one, not the one menu")
    menu_box = window_box(menus[0])
    window = player.shot()
    menu = player.shot_of(menu_box)
    player.keep(window, f"window-scale{scale}.png")
    player.keep(menu, f"menu-scale{scale}.png")

    bar_height = window.height - screen.CLIENT_HEIGHT * scale
    bar = window.crop((0, 0, window.width, bar_height))
    title = bar.crop((0, 0, TITLE_WIDTH * scale, bar_height))
    measure(player, title, bar.getpixel((bar.width - 1, bar_height // 2)), "highlighted title")
    ground = collections.Counter(menu.getdata()).most_common(1)[0][0]
    measure(player, menu, ground, "highlighted entry 開始")


if __name__ == "__main__":
    run(scenario, KeyboardPlayer)
