"""Exit chosen inside the wait of a mismatch ends the program at once and leaves score.dat as it
was.

usage: exit_in_wait.py ... SCORE_FILE
"""
import time

from file_snapshot import FileSnapshot
from memory_player import MISMATCH_WAIT, MemoryPlayer
from player import Failure, run

# Turns of cards below the menu's drop-down, so that both faces stay in sight with the menu open;
# a pair taken by chance moves on to the next turn.
TURNS = [(12, 13), (14, 15), (8, 9), (10, 11), (4, 5), (6, 7)]
EXIT_WITHIN = 0.5


def mismatch_in_wait(player, memory):
    """Turns cards until two differ; returns them and the time of the second click."""
    for first, second in TURNS:
        memory.turn_up(first)
        sent = memory.turn_up(second)
        if memory.known[first] != memory.known[second]:
            return first, second, sent
        memory.taken |= {first, second}
    raise Failure(f"every one of the turns {TURNS} was a pair")


def scenario(player, score_path):
    before = FileSnapshot(score_path)
    memory = MemoryPlayer(player)
    memory.start()
    first, second, turned = mismatch_in_wait(player, memory)

    player.point_at("exit")
    shot = player.shot()
    player.keep(shot, "exit-highlighted.png")
    board = player.board(shot)
    if time.monotonic() - turned >= MISMATCH_WAIT or (board[first], board[second]) != (
            memory.known[first], memory.known[second]):
        raise Failure(f"the wait of cards {first} and {second} was over before Exit was chosen")
    chosen = player.confirm()
    player.wait_for_end(chosen, EXIT_WITHIN, f"Exit, chosen {chosen - turned:.3f} s into the wait")

    if not before.unchanged():
        raise Failure("score.dat was touched on the way out")


if __name__ == "__main__":
    run(scenario)
