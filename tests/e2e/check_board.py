"""Reads the board from a screenshot of the main window and checks what the cards show.

usage: check_board.py SCREENSHOT CARD_BACK.bmp all-backs
"""
import sys

from PIL import Image, ImageChops, ImageStat

CLIENT_HEIGHT = 286
CARD = (41, 49)


def card_boxes(shot):
    top = shot.height - CLIENT_HEIGHT  # the menu bar stands above the client area
    for i in range(16):
        left, y = 8 + 56 * (i % 4), top + 16 + 56 * (i // 4)
        yield (left, y, left + CARD[0], y + CARD[1])


def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def main(shot_path, back_path, mode):
    shot = Image.open(shot_path).convert("RGB")
    back = Image.open(back_path).convert("RGB").resize(CARD, Image.BILINEAR)
    cards = [shot.crop(box) for box in card_boxes(shot)]
    if mode != "all-backs":
        sys.exit(f"unknown mode {mode}")
    for i, card in enumerate(cards):
        if ImageChops.difference(card, cards[0]).getbbox() is not None:
            sys.exit(f"card {i} differs from card 0")
        if mean_difference(card, back) > 12:
            sys.exit(f"card {i} does not look like the card back")
    print("sixteen equal card backs")


if __name__ == "__main__":
    main(*sys.argv[1:])
