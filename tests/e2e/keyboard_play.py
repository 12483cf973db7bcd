"""A player with a perfect memory and no mouse: Alt opens the menu, the arrows move the focus
ring over the board and Space or Return turns the card in it. Stage 1 is cleared, stage 2 is lost,
and score.dat holds stage 2 and the score. The cards' pixels are the same with the ring around
them as without it, and Return closes the high-score window, after which the arrows move the
ring again.

usage: keyboard_play.py ... SCORE_FILE
"""
import time

import screen
from clear_stage import ATTEMPTS, clear_board
from file_snapshot import expect_only_result
from memory_player import LIVES, MemoryPlayer
from player import MENU_ENTRIES, POLL, Failure, Player, run, xdotool

BONUS_PER_LIFE = 20
POINTS_PER_PAIR = 10


class KeyboardPlayer(Player):
    """The Player of the other play tests with keyboard hands: every click becomes focus moves
    and a key, the menu is opened by Alt."""

    def __init__(self, *args):
        super().__init__(*args)
        self.focus = 0  # the top-left card has the focus from the start
        self.presses = 0

    def click_card(self, i):
        row, column = divmod(i, 4)
        focus_row, focus_column = divmod(self.focus, 4)
        moves = (["Right"] * (column - focus_column) + ["Left"] * (focus_column - column)
                 + ["Down"] * (row - focus_row) + ["Up"] * (focus_row - row))
        if moves:
            xdotool("key", *moves)
        self.focus = i
        self.wait_for(f"the focus ring around card {i}",
                      lambda shot: screen.ringed_cards(shot) == [i], timeout=2.0)
        self.presses += 1
        sent = time.monotonic()
        xdotool("key", "space" if self.presses % 2 else "Return")
        return sent

    def open_menu(self):
        raise Failure("the keyboard player has no mouse to open the menu with")

    def point_at(self, entry):
        """Alt drops the menu down, as a click on its title does; the Downs go to the entry."""
        xdotool("key", "alt")
        deadline = time.monotonic() + 5
        while not self.other_windows():
            if time.monotonic() > deadline:
                raise Failure("Alt did not open the menu")
            time.sleep(POLL)
        xdotool("key", *["Down"] * MENU_ENTRIES[entry])


def check_cards_unringed(player, shot, before_start):
    """Card 0 has the ring after the keyboard Start; every card, card 0 included, has the very
    pixels of the backs before Start, when no ring was shown."""
    if screen.ringed_cards(before_start) != []:
        raise Failure("a focus ring showed before any key was pressed")
    if screen.ringed_cards(shot) != [0]:
        raise Failure(f"after the keyboard Start the rings are at {screen.ringed_cards(shot)}")
    for i, (ringed, plain) in enumerate(zip(screen.card_crops(shot),
                                            screen.card_crops(before_start))):
        if ringed.tobytes() != plain.tobytes():
            raise Failure(f"card {i} differs from its face-down picture before Start")


def check_face_unringed(player, memory):
    """At game over every face is up; the card in the ring shows the very pixels of its partner,
    which has no ring."""
    shot = player.shot()
    ringed = screen.ringed_cards(shot)
    if ringed != [player.focus]:
        raise Failure(f"at game over the rings are at {ringed}, the focus at {player.focus}")
    board = player.board(shot)
    partner = next(p for p in range(screen.CARDS) if p != player.focus
                   and board[p] == board[player.focus])
    crops = screen.card_crops(shot)
    if crops[player.focus].tobytes() != crops[partner].tobytes():
        raise Failure(f"card {player.focus} in the ring differs from card {partner}, "
                      "which shows the same face")
    player.keep(shot, "game-over-ring.png")


def high_score_by_keyboard(player):
    player.choose("high score")
    deadline = time.monotonic() + 5
    while not player.other_windows():
        if time.monotonic() > deadline:
            raise Failure("the high-score window did not open")
        time.sleep(POLL)
    player.keep(player.shot(), "before-high-score-closed.png")
    player.confirm()  # OK has the focus
    while player.other_windows():
        if time.monotonic() > deadline + 5:
            raise Failure("Return did not close the high-score window")
        time.sleep(POLL)
    target = player.focus - 1 if player.focus % 4 else player.focus + 1
    xdotool("key", "Left" if target < player.focus else "Right")
    player.wait_for(f"the ring moved to card {target} after the high-score window",
                    lambda shot: screen.ringed_cards(shot) == [target], timeout=2.0)


def scenario(player, score_path):
    before_start = player.shot()
    memory = MemoryPlayer(player)
    for attempt in range(ATTEMPTS):
        memory.start()
        if attempt == 0:
            check_cards_unringed(player, player.shot(), before_start)
        if clear_board(memory) is not None:
            break
    else:
        raise Failure(f"{ATTEMPTS} games lost before a stage was cleared")
    score = screen.CARDS // 2 * POINTS_PER_PAIR + BONUS_PER_LIFE * memory.lives
    print(f"stage 1 cleared by keyboard with {memory.lives} lives left")

    memory.new_game()
    player.wait_for("the board of stage 2",
                    lambda shot: player.board(shot) == [screen.BACK] * screen.CARDS
                    and player.gauge(shot) == ["alive"] * LIVES, timeout=LIVES + 4.0)
    while memory.lives > 0:
        memory.play_mismatch()
    score += POINTS_PER_PAIR * memory.pairs
    check_face_unringed(player, memory)

    written = expect_only_result(score_path, 2, score)
    print(f"game over at stage 2 with {score} points; score.dat holds {written!r}")
    high_score_by_keyboard(player)


if __name__ == "__main__":
    run(scenario, KeyboardPlayer)
