"""One of two copies of the game plays to game over, taking PAIRS pairs first.

usage: two_copies.py ... PAIRS
"""
from memory_player import MemoryPlayer
from player import run


def scenario(player, pairs):
    memory = MemoryPlayer(player)
    memory.play_to_game_over(int(pairs))
    print(f"game over with {memory.pairs} pairs")


if __name__ == "__main__":
    run(scenario)
