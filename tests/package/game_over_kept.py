"""A game over of the installed game: after two pairs, mismatches until the seventh ends the game;
then score.dat holds every result it held before, in their places, and this game's after them
(an equal result ranks below the older one), and nothing else but empty entries.

usage: game_over_kept.py ... SCORE_FILE
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))

import screen  # noqa: E402
from file_snapshot import EMPTY_ENTRY, check_score_file  # noqa: E402
from game_over import PAIRS, POINTS_PER_PAIR  # noqa: E402
from memory_player import MemoryPlayer  # noqa: E402
from player import run  # noqa: E402


def results(path):
    """The lines of the results in score.dat, without its empty entries; none without a file."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as file:
        lines = file.read().splitlines(keepends=True)
    return [line for line in lines if line != EMPTY_ENTRY]


def scenario(player, score_path):
    earlier = results(score_path)
    memory = MemoryPlayer(player)
    memory.play_to_game_over(PAIRS)
    # All faces are shown once the game-over sequence, the save included, is done.
    player.wait_for("every face shown", lambda shot: screen.BACK not in player.board(shot), 2.0)

    with open(score_path, "rb") as file:
        written = file.read()
    check_score_file(written, 1, POINTS_PER_PAIR * memory.pairs, b"".join(earlier))
    print(f"game over with {memory.pairs} pairs; score.dat holds {written!r}")


if __name__ == "__main__":
    run(scenario)
