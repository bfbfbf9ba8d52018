#!/usr/bin/env bash
# tests/scripts/e2e_monitors.sh — the full-screen game on a desktop of two
# monitors.
#
# A nested X server (Xephyr) with two Xinerama heads side by side: the
# primary 1920 x 1080, and 1280 x 1024 to its right. With no window manager
# and under openbox, the game started with the pointer on the second
# monitor covers exactly the primary one, the menu scaled whole into it,
# and a click on the menu's second button shows its page.
source "$SOURCE_DIR/tests/e2e/session.sh"

start_xvfb 3300x1200
copy_game 0
export_items "$GAME/gfx/startmenue.dxg" m 0 2 8
Xephyr -displayfd 3 -screen 1920x1080 -screen 1280x1024 +xinerama -nolisten tcp -noreset 3>"$WORK/nested" \
    >"$WORK/xephyr.log" 2>&1 &
EXTRA_PIDS+=($!)
until_true 15 test -s "$WORK/nested" || fail "Xephyr did not start"
export DISPLAY=":$(head -n 1 "$WORK/nested")"
xdpyinfo -ext XINERAMA | grep -q 'head #1: 1280x1024 @ 1920,0' || fail "Xephyr does not show two heads"

# Screenshots of the primary monitor only.
shoot() { import -window root -crop 1920x1080+0+0 +repage -depth 8 "ppm:$WORK/$1.ppm"; }
# "X Y W H" of the game's window on the root window.
geometry() {
    xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
on_primary() { [ "$(geometry)" = "0 0 1920 1080" ]; }
# The first frame is up (the check of the whole picture is slow to repeat).
drawn() { shoot drawn && [ "$(convert "$WORK/drawn.ppm" -format '%[max]' info:)" != 0 ]; }

for wm in none openbox; do
    step "two monitors, window manager: $wm"
    [ $wm = none ] || start_wm $wm
    pointer 2500 500
    start_game
    until_true 15 on_primary || fail "the window is at $(geometry), not over the primary monitor ($wm)"
    until_true 20 drawn || fail "the game shows nothing on the primary monitor ($wm)"
    # Button 2 at display (262, 231), highlighted under the pointer; the
    # menu (1024 x 768) scaled by 1.40625 to 1440 x 1080, bars of 240 columns.
    pointer 608 325 click
    shot_matches "page2_$wm" scaled 1024,768 112,84 "$WORK/m0.png" "$WORK/m2.png" "$WORK/m8.png@301,0" ||
        fail "the menu does not fill the primary monitor with page 2 after a click on button 2 ($wm)"
    on_primary || fail "the window moved to $(geometry) ($wm)"
    close_game
done
echo "monitor checks passed"
