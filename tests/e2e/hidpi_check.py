"""Compares screenshots of the main window at scale 1 and scale 2, both taken after a Start chosen
by keys.

usage: hidpi_check.py SCALE1.png SCALE2.png SCALE1.25.png SCALE1.5.png PIC_DIR
"""
import sys

from PIL import Image, ImageChops

import screen

CLIENT = (317, screen.CLIENT_HEIGHT)
GAUGE_TOP = 248  # the row of life slots in the client area
MENU_ROUNDING = 2  # the menu bar's font may round to a pixel more or less than twice its height


def client(shot, scale):
    """The client area: the bottom rows of the window, below the menu bar."""
    width, height = CLIENT[0] * scale, CLIENT[1] * scale
    if shot.width != width:
        sys.exit(f"scale {scale}: the window is {shot.width} px wide, not {width}")
    return shot.crop((0, shot.height - height, width, shot.height))


def client_height(shot):
    """Rows of the felt ground counted up from the window's bottom along its left edge."""
    felt = shot.getpixel((0, shot.height - 1))
    rows = 0
    while rows < shot.height and shot.getpixel((0, shot.height - 1 - rows)) == felt:
        rows += 1
    return rows


def doubled(box):
    return tuple(2 * v for v in box)


def check_window(shot1, shot2):
    for scale, shot in ((1, shot1), (2, shot2)):
        rows = client_height(shot)
        if rows != CLIENT[1] * scale:
            sys.exit(f"scale {scale}: the client area is {rows} px high, not {CLIENT[1] * scale}")
    menu1, menu2 = shot1.height - CLIENT[1], shot2.height - 2 * CLIENT[1]
    if abs(menu2 - 2 * menu1) > MENU_ROUNDING:
        sys.exit(f"the menu bar is {menu2} px high at scale 2 and {menu1} px at scale 1")
    print(f"window {shot1.width} x {shot1.height} and {shot2.width} x {shot2.height}, "
          f"client area {CLIENT[0]} x {CLIENT[1]} and {2 * CLIENT[0]} x {2 * CLIENT[1]}")


def check_card(client1, client2, pic_dir):
    """Card 0 shows the card back. At scale 2 it must be nearer the 123 × 147 picture scaled to
    82 × 98 than the scale-1 card of 41 × 49 enlarged to that size: an enlarged 41 × 49 bitmap has
    lost the lattice of the back and lies far from the picture."""
    box = screen.card_box(CLIENT[1], 0)
    card1, card2 = client1.crop(box), client2.crop(doubled(box))
    back = f"{pic_dir}/{screen.BACK}.bmp"
    if screen.mean_difference(card1, screen.card_picture(back)) > screen.MATCH:
        sys.exit("scale 1: card 0 does not show the card back")
    picture = Image.open(back).convert("RGB").resize(card2.size, Image.BILINEAR)
    from_picture = screen.mean_difference(card2, picture)
    from_small = min(screen.mean_difference(card2, card1.resize(card2.size, f))
                     for f in (Image.NEAREST, Image.BILINEAR, Image.BICUBIC))
    print(f"card at scale 2: {from_picture:.2f} from the picture, {from_small:.2f} from the "
          f"enlarged scale-1 card; {len(set(card1.getdata()))} and {len(set(card2.getdata()))} "
          "colours at scale 1 and 2")
    if not from_picture * 2 < from_small:
        sys.exit("the card at scale 2 is no nearer the full picture than an enlarged 41 x 49 card")


def check_gauge(client1, client2, pic_dir):
    gauge = screen.LifeIcons(pic_dir).gauge(client1)
    if gauge != ["alive"] * screen.SLOTS:
        sys.exit(f"scale 1: the gauge reads {gauge}, not seven alive icons")
    # The whole width of the client area along the row of life slots, gaps included.
    box = (0, GAUGE_TOP, CLIENT[0], GAUGE_TOP + screen.SLOT[1])
    gauge1, gauge2 = client1.crop(box), client2.crop(doubled(box))
    difference = ImageChops.difference(gauge2, gauge1.resize(gauge2.size, Image.NEAREST)).getbbox()
    if difference is not None:
        sys.exit(f"the gauge at scale 2 differs from the scale-1 gauge doubled, within {difference}")
    print(f"gauge row {gauge2.width} x {gauge2.height} at scale 2 equals the scale-1 row doubled "
          "pixel for pixel")


def check_ring(shot1, client1, client2):
    """The Start was chosen by keys, so card 0 has the focus ring. At scale 2 the ring and the
    felt between it and the card are the scale-1 ones with every pixel a 2 × 2 block."""
    if screen.ringed_cards(shot1) != [0]:
        sys.exit(f"scale 1: the focus ring is around cards {screen.ringed_cards(shot1)}, not 0")
    left, top, right, bottom = screen.card_box(CLIENT[1], 0)
    reach = screen.RING_REACH
    for y in range(top - reach, bottom + reach):
        for x in range(left - reach, right + reach):
            if left <= x < right and top <= y < bottom:
                continue
            pixel = client1.getpixel((x, y))
            block = {client2.getpixel((2 * x + dx, 2 * y + dy)) for dx in (0, 1) for dy in (0, 1)}
            if block != {pixel}:
                sys.exit(f"the focus ring at scale 2 differs from the scale-1 ring doubled at "
                         f"({x}, {y}): {block} for {pixel}")
    print("focus ring at scale 2 equals the scale-1 ring doubled pixel for pixel")


def check_fractional_gauge(client1, shot, scale):
    """At a fractional factor each life slot is drawn at the largest whole scale that fits it, 1
    here, somewhere within the slot's place: the scale-1 slot appears there pixel for pixel. A
    slot stretched by the fraction has rows and columns of uneven widths and matches nowhere."""
    client_top = shot.height - CLIENT[1] * scale
    for i in range(screen.SLOTS):
        left = 8 + 32 * i
        slot1 = client1.crop((left, GAUGE_TOP, left + screen.SLOT[0], GAUGE_TOP + screen.SLOT[1]))
        wanted = slot1.tobytes()
        x0, y0 = int(left * scale), int(client_top + GAUGE_TOP * scale)
        reach = int(screen.SLOT[0] * scale) - screen.SLOT[0] + 2
        found = [(x, y) for y in range(y0 - 2, y0 + reach) for x in range(x0 - 2, x0 + reach)
                 if shot.crop((x, y, x + screen.SLOT[0], y + screen.SLOT[1])).tobytes() == wanted]
        if not found:
            sys.exit(f"scale {scale}: life slot {i} is not the scale-1 slot at whole pixels "
                     f"near ({x0}, {y0})")
    print(f"scale {scale}: every life slot is the scale-1 slot pixel for pixel")


def main(shot1_path, shot2_path, shot125_path, shot15_path, pic_dir):
    shot1 = Image.open(shot1_path).convert("RGB")
    shot2 = Image.open(shot2_path).convert("RGB")
    check_window(shot1, shot2)
    client1, client2 = client(shot1, 1), client(shot2, 2)
    check_card(client1, client2, pic_dir)
    check_gauge(client1, client2, pic_dir)
    check_ring(shot1, client1, client2)
    for scale, path in ((1.25, shot125_path), (1.5, shot15_path)):
        check_fractional_gauge(client1, Image.open(path).convert("RGB"), scale)


if __name__ == "__main__":
    main(*sys.argv[1:])
