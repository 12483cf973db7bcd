"""A player with a perfect memory clears stage 1: the lives left count out into the bonus one a
second, and L + 2.2 s after the eighth pair stage 2 shows sixteen backs and seven alive lives, and
takes a first card.
"""
import time

import screen
from memory_player import LATE, LIVES, MemoryPlayer
from player import Failure, run

ATTEMPTS = 3  # a game lost to bad luck, seven mismatches in about one of 10,000, is played again
BONUS_STEP = 1.0
CLEAR = 2.2  # from the eighth pair to the next board, beyond one second for each life left


def clear_board(memory):
    """Plays stage 1 to its end; returns the time of the click that took the eighth pair, or None
    when the game was lost."""
    while memory.lives > 0:
        sent = memory.play_turn()
        if len(memory.taken) == screen.CARDS:
            return sent
    return None


def watch_stage_clear(player, lives, last_pair):
    """Watches the board from the eighth pair to the next board; returns when each slot was first
    seen lost, when the bonus caption was seen, and when and how the next board was seen."""
    lost_at, caption_at = {}, []

    def next_board(shot):
        moment = time.monotonic() - last_pair
        for slot, state in enumerate(player.gauge(shot)[:lives]):
            if state == "lost":
                lost_at.setdefault(slot, moment)
        if screen.bonus_caption_shown(shot):
            caption_at.append(moment)
            if len(caption_at) == 1:
                player.keep(shot, "stage-clear.png")
        return player.board(shot) == [screen.BACK] * screen.CARDS

    seen, shot = player.wait_for("the board of stage 2", next_board,
                                 timeout=lives * BONUS_STEP + CLEAR + LATE + 1.0)
    player.keep(shot, "stage-2.png")
    return lost_at, caption_at, seen - last_pair, shot


def scenario(player):
    memory = MemoryPlayer(player)
    for _ in range(ATTEMPTS):
        memory.start()
        last_pair = clear_board(memory)
        if last_pair is not None:
            break
    else:
        raise Failure(f"{ATTEMPTS} games lost before a stage was cleared")
    lives = memory.lives
    lost_at, caption_at, took, shot = watch_stage_clear(player, lives, last_pair)
    print(f"stage 1 cleared, {lives} of {LIVES} lives left; stage 2 after {took:.3f} s; "
          f"slots lost at {sorted(lost_at.items())}")

    due = lives * BONUS_STEP + CLEAR
    if not due <= took <= due + LATE:
        raise Failure(f"stage 2 came {took:.3f} s after the eighth pair with {lives} lives left, "
                      f"not {due:.1f} s")
    for step in range(1, lives + 1):
        slot = lives - step
        if not step * BONUS_STEP <= lost_at.get(slot, -1) <= step * BONUS_STEP + LATE:
            raise Failure(f"slot {slot} turned lost at {lost_at.get(slot)} s, not at {step} s")
    if (not caption_at or caption_at[0] > LATE or caption_at[-1] < due - LATE
            or screen.bonus_caption_shown(shot)):
        raise Failure(f"the bonus caption was seen at {caption_at[:1]}..{caption_at[-1:]} s "
                      "and must stand from the eighth pair until stage 2")
    if player.gauge(shot) != ["alive"] * LIVES:
        raise Failure(f"stage 2 starts with the gauge {player.gauge(shot)}")

    memory.new_game()
    memory.turn_up(0)


if __name__ == "__main__":
    run(scenario)
