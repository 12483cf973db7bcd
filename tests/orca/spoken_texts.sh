#!/usr/bin/env bash
# Debian's default speech, espeak-ng, reads every text the game gives a screen reader in the voice
# of its language without naming a character it cannot read ("Chinese letter", "Japanese letter",
# "letter ...") and, in Japanese, without falling back to English.
# Usage: spoken_texts.sh SPOKEN_TEXTS_PROGRAM
set -euo pipefail
status=0
for language in ja en; do
    unread='l[,'"'"']Et3|l'"'"'et@'
    [ "$language" = ja ] && unread="$unread|\\(en\\)"
    count=0
    while IFS= read -r text; do
        phonemes=$(espeak-ng -v "$language" -q -x "$text" | tr '\n' ' ')
        if grep -Eq "$unread" <<<"$phonemes"; then
            echo "FAIL: espeak-ng -v $language reads \"$text\" as: $phonemes" >&2
            status=1
        fi
        count=$((count + 1))
    done < <("$1" "$language")
    [ "$count" -gt 50 ] || { echo "FAIL: only $count $language texts" >&2; status=1; }
    echo "$language: $count texts read"
done
exit $status
