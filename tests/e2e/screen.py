"""What a screenshot of the main window shows: the cards, the life slots and the bonus caption.

Positions are those of the client area, which lies below the menu bar at the bottom of the window.
A card is told by its pixels alone: the nearest of the nine pictures of pic/ scaled to the card.
"""
from PIL import Image, ImageChops, ImageStat

CLIENT_HEIGHT = 286
CARD = (41, 49)
SLOT = (25, 25)
CARDS = 16
SLOTS = 7
BACK = 8  # pic/8.bmp; pictures 0 to 7 are the faces
BONUS_CAPTION = (248, 224, 45, 12)  # where "ボーナス" stands while a stage is cleared
ICON = 20  # only the top-left square of the life pictures is drawn into a slot

# A card within this mean difference of a picture shows it; the pictures differ from each other
# by 30 and more, and a card caught half painted matches none of them.
MATCH = 15


def client_box(window_height, left, top, width, height):
    offset = window_height - CLIENT_HEIGHT
    return (left, offset + top, left + width, offset + top + height)


def card_box(window_height, i):
    return client_box(window_height, 8 + 56 * (i % 4), 16 + 56 * (i // 4), *CARD)


def card_crops(shot):
    return [shot.crop(card_box(shot.height, i)) for i in range(CARDS)]


def slot_crops(shot):
    return [shot.crop(client_box(shot.height, 8 + 32 * k, 248, *SLOT)) for k in range(SLOTS)]


RING_REACH = 3  # the focus ring: 1 px of felt around the card, then 2 px of ring


def ringed_cards(shot):
    """The cards with a focus ring around them: a band of one colour other than the felt's."""
    felt = shot.getpixel((0, shot.height - 1))
    ringed = []
    for i in range(CARDS):
        left, top, right, bottom = card_box(shot.height, i)
        outer = shot.crop((left - RING_REACH, top - RING_REACH,
                           right + RING_REACH, bottom + RING_REACH))
        width, height = outer.size
        band = [outer.getpixel((x, y)) for y in range(height) for x in range(width)
                if min(x, y, width - 1 - x, height - 1 - y) < RING_REACH - 1]
        if band[0] != felt and band.count(band[0]) == len(band):
            ringed.append(i)
    return ringed


def is_plain(image):
    return all(low == high for low, high in image.getextrema())


def bonus_caption_shown(shot):
    return not is_plain(shot.crop(client_box(shot.height, *BONUS_CAPTION)))


def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def card_picture(path):
    """A picture file as a card shows it, stretched to the card."""
    return Image.open(path).convert("RGB").resize(CARD, Image.BILINEAR)


class Pictures:
    """The nine card pictures as the board shows them; reads a card crop as one of them."""

    def __init__(self, pic_dir):
        self.references = [card_picture(f"{pic_dir}/{n}.bmp") for n in range(BACK + 1)]
        self.known = {}  # equal pixels show the same picture, so each crop is measured once

    def read(self, crop):
        """The picture number the crop shows, or None when it shows none of them."""
        key = crop.tobytes()
        if key not in self.known:
            difference, number = min(
                (mean_difference(crop, reference), n) for n, reference in enumerate(self.references))
            self.known[key] = number if difference <= MATCH else None
        return self.known[key]

    def board(self, shot):
        return [self.read(crop) for crop in card_crops(shot)]


def _icon_square(path):
    return Image.open(path).convert("RGB").crop((0, 0, ICON, ICON)).tobytes()


class LifeIcons:
    """Reads a life slot as blank, alive or lost: a drawn slot is its background colour with the
    top-left square made (background OR mask) AND icon, from the pictures of pic/."""

    def __init__(self, pic_dir):
        self.states = {
            state: (_icon_square(f"{pic_dir}/{mask}.bmp"), _icon_square(f"{pic_dir}/{icon}.bmp"))
            for state, icon, mask in (("alive", "life", "life2"), ("lost", "nolife", "nolife2"))
        }
        self.slots = {}

    def drawn(self, state, background):
        if (state, background) not in self.slots:
            self.slots[state, background] = self._draw(state, background)
        return self.slots[state, background]

    def _draw(self, state, background):
        mask, icon = self.states[state]
        slot = Image.new("RGB", SLOT, background)
        square = slot.crop((0, 0, ICON, ICON)).tobytes()
        drawn = bytes((b | m) & i for b, m, i in zip(square, mask, icon))
        slot.paste(Image.frombytes("RGB", (ICON, ICON), drawn))
        return slot

    def read(self, crop):
        if is_plain(crop):
            return "blank"
        background = crop.getpixel((SLOT[0] - 1, SLOT[1] - 1))  # outside the icon's square
        for state in self.states:
            if ImageChops.difference(crop, self.drawn(state, background)).getbbox() is None:
                return state
        return None

    def gauge(self, shot):
        return [self.read(crop) for crop in slot_crops(shot)]
