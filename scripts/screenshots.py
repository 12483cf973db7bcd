"""Plays the game at its real window with the tests' perfect-memory player, and keeps two
pictures: a game in progress, with pairs taken, lives lost and a mismatch face up, and the
high-score window.

usage: screenshots.py WINDOW PID PIC_FOLDER ARTIFACT_FOLDER OUTPUT_FOLDER
(the player keeps what it checks on the way in the artefact folder)
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))

from memory_player import LIVES, MemoryPlayer
from player import Player, window_box

PAIRS = 3  # pairs taken before the picture
LOST = (2, 4)  # lives lost before it, at least and at most; more and the game starts again


def game_picture(player):
    memory = MemoryPlayer(player)
    memory.start()
    while memory.pairs < PAIRS or LIVES - memory.lives < LOST[0]:
        if LIVES - memory.lives >= LOST[1]:
            memory.start()
        if memory.pairs < PAIRS:
            memory.play_turn()
        else:
            memory.play_mismatch()
    while memory.known_mismatch() is None:
        memory.play_turn()
    first, second, sent = memory.start_known_mismatch()
    shot = player.shot()
    memory.watch_mismatch(first, second, sent)
    return shot


def high_score_picture(player):
    window = player.open_window("high score", "HighScore")
    time.sleep(0.3)  # its first paint
    shot = player.shot_of(window_box(window))
    player.confirm()  # OK holds the focus
    return shot


def main(window, pid, pic_dir, artifacts, output):
    player = Player(window, int(pid), pic_dir, artifacts)
    game_picture(player).save(os.path.join(output, "screenshot-game.png"))
    high_score_picture(player).save(os.path.join(output, "screenshot-highscores.png"))


if __name__ == "__main__":
    main(*sys.argv[1:])
