#!/usr/bin/env bash
# tests/scripts/e2e_desktops.sh KIND — the real game on a desktop players
# have (see start_desktop in session.sh): openbox, xfwm4, weston with
# XWayland, weston with the game on Wayland, weston's output of scale 2, and
# weston's headless back-end.
#
# One recorded session covers the menu (a click shows page 2), Alt+Enter (a
# window, then full screen again), a switch to another program and back (a
# new game: the menu without a page), flight (held Up scrolls the stars),
# fire (held Space: plasma above the ship, the shot sound in the capture)
# and the close request; the headless back-end replays it identically. A
# second start without gfx/enemy1.dxg shows one error box, which stays away
# after Return while the game keeps running; with the file back a switch away
# and back gives the menu. On scale 2 the picture covers the screen, twice
# as large, and clicks land on the buttons. On weston's headless back-end, which has no seat, the game never crashes: without X, and with SDL_VIDEODRIVER=wayland,
# it says in one line that no display can be used; with XWayland it runs.
source "$SOURCE_DIR/tests/e2e/session.sh"
source "$SOURCE_DIR/tests/e2e/stars.sh"
KIND=${1:?desktop kind}

AWAY="5 740"
START="262 131"   # button 1 of the menu at (112, 84)
BAND2="262 231"   # button 2: page 2
ABOVE=480,60,545,355

# menu_shows [NAME]: the menu at (112, 84) without a page, as the simulator
# shows it (up to 15 s).
menu_shows() {
    shot_matches "${1:-menu}" menu "$WORK/ref_start.png" 112,84 "$WORK/m0.png" "$WORK/m8.png@301,0" ||
        fail "the menu without a page does not show (${1:-menu})"
}

# box_count_is N: N error boxes show (SDL's own X windows titled Skyrend,
# or on Wayland the zenity processes SDL starts for them).
box_count_is() {
    local n
    if [ -n "$GAME_X" ]; then
        n=$(DISPLAY=$GAME_X xwininfo -root -tree | awk '$2 == "\"Skyrend\":"' | wc -l)
    else
        n=$(pgrep -c -P "$GAME_PID" zenity || true)
    fi
    [ "$n" = "$1" ]
}

page2_by_click() {
    pointer $BAND2 click
    pointer $AWAY
    shot_matches page2 menu "$WORK/ref_page2.png" 112,84 "$WORK/m0.png" "$WORK/m8.png@301,0" ||
        fail "a click on button 2 did not show page 2"
}

# The game's end on a display it cannot use: one line, status 1, no crash.
no_display_line() {
    local status=0
    (cd "$GAME" && env "${GAME_ENV[@]}" "$@" timeout 20 ./skyrend) >"$WORK/nodisplay.txt" 2>&1 || status=$?
    echo "status $status: $(cat "$WORK/nodisplay.txt")"
    [ "$status" = 1 ] || fail "the game ended with status $status, not 1"
    [ "$(wc -l <"$WORK/nodisplay.txt")" = 1 ] && grep -q '^Skyrend: no display can be opened' "$WORK/nodisplay.txt" ||
        fail "not one line saying that no display can be opened"
}

if [ "$KIND" = weston-headless ]; then
    start_desktop weston-headless 1024x768 --xwayland
    copy_game
    XWAYLAND=$GAME_X
    GAME_X=""
    GAME_ENV=(-u DISPLAY XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY=skyrend-wl)
    step "no X: one line, no crash"
    no_display_line
    step "SDL_VIDEODRIVER=wayland: one line, no crash"
    no_display_line SDL_VIDEODRIVER=wayland
    step "with XWayland the game runs there"
    GAME_X=$XWAYLAND
    GAME_ENV+=(DISPLAY="$GAME_X")
    start_game
    close_game
    echo "desktop checks passed on $KIND"
    exit 0
fi

start_desktop "$KIND"
copy_game 0
export_items "$GAME/gfx/startmenue.dxg" m 0 8
sim ref_start 0
sim ref_page2 0 "2 click $BAND2" "3 mouse $AWAY"

if [ "$KIND" = weston-scaled ]; then
    step "scale 2: the picture covers the screen, clicks land on the buttons"
    start_game
    shot_matches start scaled "$WORK/ref_start.png" 112,84 "$WORK/m0.png" "$WORK/m8.png@301,0" ||
        fail "the menu does not cover the screen"
    pointer $BAND2 click
    pointer $AWAY
    shot_matches page2 scaled "$WORK/ref_page2.png" 112,84 "$WORK/m0.png" "$WORK/m8.png@301,0" ||
        fail "a click on button 2 did not show page 2"
    close_game
    echo "desktop checks passed on $KIND"
    exit 0
fi

step "a recorded session: the menu and a click"
start_game --record "$WORK/session.skr"
pointer $AWAY
menu_shows start
page2_by_click

step "Alt+Enter: a window, then full screen again"
xdotool key alt+Return
shot_matches windowed menu - 112,84 "$WORK/m0.png" --changed || fail "Alt+Enter did not leave full screen"
xdotool key alt+Return
shot_matches full menu "$WORK/ref_page2.png" 112,84 "$WORK/m0.png" "$WORK/m8.png@301,0" || fail "the second Alt+Enter did not bring back full screen"

step "another program takes the focus and gives it back: a new game"
focus_elsewhere_and_back
pointer $AWAY
menu_shows restarted

step "flight: held Up scrolls the stars"
pointer $START click
pointer $AWAY
shot_matches playing menu - 112,84 "$WORK/m0.png" --hidden || fail "the start button did not hide the menu"
xdotool keydown Up
sleep 0.5
motion shift + || fail "the stars do not scroll down while Up is held"
xdotool keyup Up
until_true 15 stars_still || fail "the ship does not come to a stop after Up"

step "fire: held Space puts plasma above the ship"
xdotool keydown space
plasma() { shoot firing; [ "$($E2E count "$WORK/firing.ppm" $ABOVE plasma)" -ge 40 ]; }
until_true 10 plasma || fail "no plasma above the ship while Space is held"
sleep 1
xdotool keyup space
close_game
out=$($E2E onsets "$WORK/sound.wav") || fail "no sound in the captured output: $out"
set -- $out
[ $(($# - 3)) -ge 2 ] || fail "fewer than two shot sounds: $out"

step "the headless back-end replays the session identically"
out=$("$GAME_DIR/skyrend-sim" --dir "$GAME" --replay "$WORK/session.skr" --verify) || fail "the replay differs: $out"
echo "$out"

step "an error box: shown once, away after Return, the game keeps running"
mv "$GAME/gfx/enemy1.dxg" "$WORK/enemy1.dxg"
start_game
until_true 20 box_count_is 1 || fail "no error box"
sleep 1
# A window manager may keep the focus from a new window (xfwm4 does): the
# player clicks into the box first, as here its focus is set.
if [ -n "$GAME_X" ] && [ "${DESKTOP#weston}" = "$DESKTOP" ]; then
    xdotool windowfocus "$(xwininfo -root -tree | awk '$2 == "\"Skyrend\":" {print $1; exit}')"
fi
# The box's process is there before its window has the keyboard: Return
# again until the box closes.
closed=""
for _ in $(seq 1 10); do
    xdotool key Return
    until_true 3 box_count_is 0 && { closed=1; break; }
done
[ -n "$closed" ] || fail "Return did not close the error box"
sleep 3
box_count_is 0 || fail "the error box came back"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the error box"
mv "$WORK/enemy1.dxg" "$GAME/gfx/enemy1.dxg"
focus_elsewhere_and_back
pointer $AWAY
menu_shows after_box
box_count_is 0 || fail "an error box came up with all files in place"
close_game
echo "desktop checks passed on $KIND"
