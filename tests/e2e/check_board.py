"""Reads the board from a screenshot of the main window and checks what the cards show.

usage: check_board.py SCREENSHOT CARD_BACK.bmp all-backs
"""
import sys

from PIL import Image, ImageChops

import screen


def main(shot_path, back_path, mode):
    shot = Image.open(shot_path).convert("RGB")
    back = screen.card_picture(back_path)
    if mode != "all-backs":
        sys.exit(f"unknown mode {mode}")
    cards = screen.card_crops(shot)
    for i, card in enumerate(cards):
        if ImageChops.difference(card, cards[0]).getbbox() is not None:
            sys.exit(f"card {i} differs from card 0")
        if screen.mean_difference(card, back) > screen.MATCH:
            sys.exit(f"card {i} does not look like the card back")
    print("sixteen equal card backs")


if __name__ == "__main__":
    main(*sys.argv[1:])
