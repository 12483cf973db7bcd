"""Checks that two screenshots are the same size and equal pixel for pixel.

usage: same_pixels.py SCREENSHOT OTHER_SCREENSHOT
"""
import sys

from PIL import Image, ImageChops


def main(path, other_path):
    image = Image.open(path).convert("RGB")
    other = Image.open(other_path).convert("RGB")
    if image.size != other.size:
        sys.exit(f"{path} is {image.size}, {other_path} is {other.size}")
    box = ImageChops.difference(image, other).getbbox()
    if box is not None:
        sys.exit(f"{path} and {other_path} differ within {box}")
    print("the same pixels")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
