"""Plays the game at its real window as a player with a good memory would, and keeps two pictures:
a game in progress, with pairs taken, lives lost and a mismatch face up, and the high-score
window.

usage: screenshots.py WINDOW PID PIC_FOLDER OUTPUT_FOLDER
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))

from PIL import ImageGrab

import screen
from player import Failure, Player

PAIRS = 3  # pairs taken before the picture
LOST = (2, 4)  # lives lost before it, at least and at most; more and the game starts again


class Game:
    def __init__(self, player):
        self.player = player

    def start(self):
        self.player.choose("start")
        self.known, self.taken, self.lost = {}, set(), 0
        self.wait_for_board(lambda board: board == [screen.BACK] * screen.CARDS)

    def wait_for_board(self, test, timeout=3.0):
        return self.player.wait_for("the board", lambda shot: test(self.player.board(shot)),
                                    timeout)[1]

    def in_play(self, besides=()):
        return [p for p in range(screen.CARDS) if p not in self.taken and p not in besides]

    def unknown(self, besides=()):
        return next(p for p in self.in_play(besides) if p not in self.known)

    def with_face(self, face, besides):
        return next((p for p in self.in_play(besides) if self.known.get(p) == face), None)

    def turn_up(self, position):
        self.player.click_card(position)
        shot = self.wait_for_board(lambda board: board[position] not in (screen.BACK, None))
        self.known[position] = self.player.board(shot)[position]
        return shot

    def turn(self, first, second_for):
        """Turns `first`, then the card second_for picks; returns the shot with both faces up."""
        self.turn_up(first)
        second = second_for(first)
        shot = self.turn_up(second)
        if self.known[first] == self.known[second]:
            self.taken |= {first, second}
        else:
            self.lost += 1
            self.wait_for_board(
                lambda board: board[first] == board[second] == screen.BACK)
        return shot, self.known[first] != self.known[second]

    def partner_or_unknown(self, first):
        partner = self.with_face(self.known[first], besides=(first,))
        return self.unknown(besides=(first,)) if partner is None else partner

    def other_or_unknown(self, first):
        other = next((p for p in self.in_play((first,))
                      if p in self.known and self.known[p] != self.known[first]), None)
        return self.unknown(besides=(first,)) if other is None else other

    def take_or_learn(self):
        """A known pair when there is one, else an unknown card and its partner if known."""
        pair = next((p for p in self.in_play() if p in self.known
                     and self.with_face(self.known[p], besides=(p,)) is not None), None)
        self.turn(self.unknown() if pair is None else pair, self.partner_or_unknown)

    def mismatch_picture(self):
        """Turns two cards that differ, as far as known, and returns the shot with both up."""
        while True:
            first = next((p for p in self.in_play() if p in self.known), None)
            shot, mismatch = self.turn(self.unknown() if first is None else first,
                                       self.other_or_unknown)
            if mismatch:
                return shot


def game_picture(player):
    game = Game(player)
    game.start()
    while len(game.taken) < 2 * PAIRS or game.lost < LOST[0]:
        if game.lost >= LOST[1]:
            game.start()
        game.take_or_learn()
    return game.mismatch_picture()


def high_score_picture(player):
    player.open_menu()
    subprocess.run(["xdotool", "key", "Down", "Down"], check=True)  # past Start to High score
    player.confirm()
    deadline = time.monotonic() + 5
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^HighScore$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            break
        if time.monotonic() > deadline:
            raise Failure("the high-score window did not open")
        time.sleep(0.05)
    time.sleep(0.3)  # its first paint
    geometry = dict(line.split("=") for line in
                    subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                                   capture_output=True, text=True, check=True).stdout.split())
    x, y = int(geometry["X"]), int(geometry["Y"])
    box = (x, y, x + int(geometry["WIDTH"]), y + int(geometry["HEIGHT"]))
    shot = ImageGrab.grab(bbox=box, xdisplay=os.environ["DISPLAY"])
    player.confirm()  # OK holds the focus
    return shot


def main(window, pid, pic_dir, output):
    player = Player(window, int(pid), pic_dir, output)
    game_picture(player).save(os.path.join(output, "screenshot-game.png"))
    high_score_picture(player).save(os.path.join(output, "screenshot-highscores.png"))


if __name__ == "__main__":
    main(*sys.argv[1:])
