"""Game over: after two pairs, mismatches until the seventh ends the game; then every face is
shown, each twice, and score.dat beside the program holds stage 1 and the score earned.

usage: game_over.py ... SCORE_FILE
"""
import collections

import screen
from file_snapshot import FileSnapshot, expect_only_result
from memory_player import LIVES, MemoryPlayer
from player import Failure, run

PAIRS = 2
POINTS_PER_PAIR = 10


def scenario(player, score_path):
    before = FileSnapshot(score_path)
    memory = MemoryPlayer(player)

    def untouched_so_far():
        if not before.unchanged():
            raise Failure("score.dat was written before the game was over")

    memory.play_to_game_over(PAIRS, untouched_so_far)

    shot = player.shot()
    player.keep(shot, "game-over.png")
    board = player.board(shot)
    counts = collections.Counter(board)
    if sorted(counts) != list(range(screen.BACK)) or set(counts.values()) != {2}:
        raise Failure(f"the board at game over shows {board}, not each of the eight faces twice")
    if any(board[p] != face for p, face in memory.known.items()):
        raise Failure(f"the board at game over shows {board}; the faces seen in play were "
                      f"{memory.known}")
    if player.gauge(shot) != ["lost"] * LIVES:
        raise Failure(f"the gauge at game over shows {player.gauge(shot)}")

    score = POINTS_PER_PAIR * memory.pairs
    written = expect_only_result(score_path, 1, score)
    print(f"game over with {memory.pairs} pairs; score.dat holds {written!r}")


if __name__ == "__main__":
    run(scenario)
