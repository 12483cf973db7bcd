"""A player with a perfect memory: every face once seen is remembered, a pair is taken as soon as
both of its cards are known, and an unknown card is turned otherwise. Every turn is checked on
screen as it is played: the board, the lives gauge and the one-second wait of a mismatch.
"""
import time

import screen
from player import Failure

LIVES = 7
MISMATCH_WAIT = 1.0
# How much later than its time a change may be seen on a loaded machine; a missing or doubled
# wait is off by a second.
LATE = 0.6
# The same for the end of the mismatch wait, timed from the click to the screenshot that shows it:
# tight enough that a wait half a second too long fails.
MISMATCH_LATE = 0.4


class MemoryPlayer:
    def __init__(self, player):
        self.player = player
        self.new_game()

    def new_game(self):
        self.known = {}  # position: face
        self.taken = set()
        self.lives = LIVES
        self.pairs = 0

    # What the screen must show

    def expected_board(self):
        return [self.known[p] if p in self.taken else screen.BACK for p in range(screen.CARDS)]

    def expected_gauge(self):
        return ["alive"] * self.lives + ["lost"] * (LIVES - self.lives)

    def check_position(self):
        """Waits briefly for the board and the gauge that the turns so far leave."""
        board, gauge = self.expected_board(), self.expected_gauge()
        self.player.wait_for(
            f"board {board} and gauge {gauge}",
            lambda shot: self.player.board(shot) == board and self.player.gauge(shot) == gauge,
            timeout=1.0)

    def start(self):
        """Chooses Start and waits for sixteen backs and seven alive lives."""
        self.player.choose("start")
        self.new_game()
        self.check_position()

    # Moves

    def in_play(self):
        return [p for p in range(screen.CARDS) if p not in self.taken]

    def unknown(self, besides=None):
        return next(p for p in self.in_play() if p not in self.known and p != besides)

    def partner(self, position):
        """The other known card in play with the face of `position`, if one is known."""
        face = self.known[position]
        return next((p for p in self.in_play()
                     if p != position and self.known.get(p) == face), None)

    def differing(self, position):
        """A known card in play with another face than `position`, if one is known."""
        return next((p for p in self.in_play()
                     if p in self.known and self.known[p] != self.known[position]), None)

    def known_pair(self):
        return next(((p, self.partner(p)) for p in self.in_play()
                     if p in self.known and self.partner(p) is not None), None)

    def known_mismatch(self):
        return next(((p, self.differing(p)) for p in self.in_play()
                     if p in self.known and self.differing(p) is not None), None)

    def turn_up(self, position):
        """Clicks a face-down card and waits for its face; returns the time of the click."""
        sent = self.player.click_card(position)
        _, shot = self.player.wait_for(
            f"a face on card {position}",
            lambda shot: self.player.board(shot)[position] not in (screen.BACK, None), timeout=2.0)
        self.known[position] = self.player.board(shot)[position]
        return sent

    def play_turn(self):
        """A turn as a memory player plays it: a known pair, or an unknown card and its partner
        when that is known; returns the time of the second click."""
        return self.play(self.known_pair, self.partner)

    def play_mismatch(self):
        """A turn of two cards known to differ, or of unknown cards while too few are known."""
        return self.play(self.known_mismatch, self.differing)

    def play_to_game_over(self, pairs, before_last_mismatch=lambda: None):
        """Starts a game, takes `pairs` pairs, then plays mismatches until no life is left;
        `before_last_mismatch` runs just before the one that ends the game."""
        self.start()
        while self.pairs < pairs and self.lives > 0:
            self.play_turn()
        while self.lives > 0:
            if self.lives == 1:
                before_last_mismatch()
            self.play_mismatch()

    def start_known_mismatch(self):
        """Turns two known cards that differ and returns at once, inside the wait: the cards and
        the time of the second click."""
        self.check_position()
        first, second = self.known_mismatch()
        self.turn_up(first)
        return first, second, self.turn_up(second)

    def play(self, known_cards, second_for):
        """Turns the two cards that known_cards() finds, or else an unknown card and then
        second_for(it), or another unknown card when that finds none."""
        self.check_position()
        cards = known_cards()
        if cards:
            return self.play_cards(*cards)
        first = self.unknown()
        self.turn_up(first)
        second = second_for(first)
        return self.play_second(first, self.unknown(besides=first) if second is None else second)

    def play_cards(self, first, second):
        self.turn_up(first)
        return self.play_second(first, second)

    def play_second(self, first, second):
        sent = self.turn_up(second)
        if self.known[first] == self.known[second]:
            self.taken |= {first, second}
            self.pairs += 1
        else:
            self.watch_mismatch(first, second, sent)
        return sent

    def watch_mismatch(self, first, second, sent):
        """Both faces stay up for a second, a card clicked meanwhile stays down, then both turn
        back and a life is lost; the last life shows every face instead."""
        player = self.player
        bystander = next(p for p in self.in_play() if p not in (first, second))
        player.sleep_until(sent + 0.3)
        player.click_card(bystander)
        player.sleep_until(sent + 0.5)
        shot = player.shot()
        board = player.board(shot)
        if self.lives == LIVES:
            player.keep(shot, "mismatch-at-0.5s.png")
        if (board[first], board[second], board[bystander]) != (
                self.known[first], self.known[second], screen.BACK):
            raise Failure(f"half a second into the wait of cards {first} and {second} "
                          f"(card {bystander} clicked at 0.3 s) the board shows {board}")
        self.lives -= 1

        def turned_back(shot):
            return [player.board(shot)[p] for p in (first, second)] == [screen.BACK] * 2

        if self.lives == 0:
            what, test = "every face shown at game over", self.shows_every_face
        else:
            what, test = f"backs on cards {first} and {second}", turned_back
        due = sent + MISMATCH_WAIT + MISMATCH_LATE
        seen, shot = player.wait_for(f"{what} by {MISMATCH_WAIT + MISMATCH_LATE} s after the "
                                     "second click",
                                     test, timeout=due - time.monotonic())
        if self.lives == LIVES - 1:
            player.keep(shot, "mismatch-turned-back.png")
        if seen - sent < MISMATCH_WAIT:
            raise Failure(f"{what} {seen - sent:.3f} s after the second click")

    def shows_every_face(self, shot):
        board = self.player.board(shot)
        return all(face not in (screen.BACK, None) for face in board)
