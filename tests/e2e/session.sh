# tests/e2e/session.sh — sourced by the real-window tests: an Xvfb screen of
# their own, a copy of the game folder, the game started in it with its sound
# written to a file, screenshots, bounded waits and a clean-up that leaves
# nothing running.
#
# Expects GAME_DIR and SOURCE_DIR. Every wait has a deadline; every process
# started here is ended by the EXIT trap.

set -euo pipefail
: "${GAME_DIR:?}" "${SOURCE_DIR:?}"

E2E="python3 $SOURCE_DIR/tests/e2e/e2e.py"
WORK=$(mktemp -d /tmp/skyrend-e2e.XXXXXX)
GAME="$WORK/game"
XVFB_PID=""
GAME_PID=""
EXTRA_PIDS=()
GAME_STATUS=""
GAME_ENV=()  # env(1) arguments for the game: -u NAME, NAME=VALUE
GAME_PROGRAM=./skyrend  # what start_game runs, in $GAME

cleanup() {
    local pid
    for pid in "${EXTRA_PIDS[@]}" $GAME_PID; do kill "$pid" 2>/dev/null || true; done
    for pid in "${EXTRA_PIDS[@]}" $GAME_PID; do
        for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        for _ in $(seq 1 30); do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${KEEP_E2E:-}" ]; then echo "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# The logs whose ends a failure shows, those that exist.
FAIL_LOGS=("$WORK/game.log")
fail() {
    echo "FAIL: $*"
    local log
    for log in "${FAIL_LOGS[@]}"; do
        [ -f "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
    done
    shoot failure 2>/dev/null && [ -n "${KEEP_E2E:-}" ] && echo "last screen: $WORK/failure.ppm"
    exit 1
}

step() { echo "--- $*"; }

# start_xvfb WxH [OPTION...]: a screen of that size, with Xvfb's further
# options; Xvfb picks a free display number itself and writes it once it
# accepts clients.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" "${@:2}" -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
}

# start_desktop KIND [WxH]: the desktop a case runs on (1024 x 768 unless
# given), its processes ended by the EXIT trap. DISPLAY is always the X screen
# the tests drive with xdotool and shoot: Xvfb itself, or the Xvfb that
# shows weston's output window at (0, 0). GAME_X is the X display that holds
# the game's windows (empty when it draws on Wayland); GAME_ENV gets what the
# game needs to reach it.
#   bare, openbox, xfwm4   Xvfb, with that window manager
#   weston-xwayland        weston nested in Xvfb, with XWayland: the game on X
#   weston-wayland         the same without X for the game: SDL's Wayland driver
#   weston-scaled          weston-wayland on an output of scale 2 (twice the size)
#   weston-headless        weston's headless back-end, no X at all
DESKTOP=bare
GAME_X=""
SCREEN_SCALE=1  # screen pixels to a display pixel of the game (for the pointer)
start_desktop() {
    DESKTOP=$1
    local size=${2:-1024x768}
    case $1 in
        bare|openbox|xfwm4) start_xvfb "$size"; GAME_X=$DISPLAY ;;&
        openbox|xfwm4) start_wm "$1" ;;
        weston-xwayland) start_outer_xvfb "$size" 1; start_weston "$size" 1 --xwayland ;;
        weston-wayland) start_outer_xvfb "$size" 1; start_weston "$size" 1 ;;
        weston-scaled) start_outer_xvfb "$size" 2; start_weston "$size" 2 ;;
        weston-headless) start_weston "$size" 1 "${@:3}" ;;
        bare) ;;
        *) fail "no desktop $1" ;;
    esac
    # env(1) takes its -u options before any NAME=VALUE.
    if [ -n "$GAME_X" ]; then GAME_ENV+=(DISPLAY="$GAME_X"); else GAME_ENV=(-u DISPLAY "${GAME_ENV[@]}"); fi
}

# start_outer_xvfb WxH SCALE: the Xvfb weston's output window shows on, with
# a margin right and below it. Weston's X11 back-end follows the pointer by
# its moves from where it entered the window, so the pointer leaves the
# window (POINTER_OUT) and enters it again where it goes; the screenshots
# are of the output alone (SHOT_AREA).
POINTER_OUT=""
SHOT_AREA=""
start_outer_xvfb() {
    local width=$((${1%x*} * $2)) height=$((${1#*x} * $2))
    SCREEN_SCALE=$2
    start_xvfb "$((width + 16))x$((height + 16))"
    POINTER_OUT="$((width + 8)) $((height + 8))"
    SHOT_AREA="${width}x${height}+0+0"
}

# start_weston WxH SCALE [OPTION...]: weston on the X screen in DISPLAY (its
# X11 back-end, drawing without GL) or, without one, on its headless
# back-end; the Wayland socket in a runtime folder of its own. No panel, no
# screen lock; the keyboard goes to its output window.
start_weston() {
    local backend=x11-backend.so
    [ -z "${DISPLAY:-}" ] && backend=headless-backend.so
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\nbackground-color=0xff000000\n' \
        > "$WORK/weston.ini"
    weston --backend=$backend --use-pixman --width="${1%x*}" --height="${1#*x}" --scale="$2" "${@:3}" \
        --socket=skyrend-wl --config="$WORK/weston.ini" --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
    EXTRA_PIDS+=($!)
    FAIL_LOGS+=("$WORK/weston.log" "$WORK/weston.out")
    until_true 20 test -S "$XDG_RUNTIME_DIR/skyrend-wl" || fail "weston did not start"
    GAME_ENV+=(XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY=skyrend-wl)
    if [ "$backend" = x11-backend.so ]; then
        # The keyboard goes to its output window once that is mapped.
        focused() {
            local output
            output=$(xwininfo -root -children | awk '/"Weston Compositor - screen0"/ {print $1; exit}')
            [ -n "$output" ] && xdotool windowfocus "$output" && [ "$(xdotool getwindowfocus)" = $((output)) ]
        }
        until_true 20 focused || fail "weston's output window does not take the keyboard"
    fi
    if [ "${3:-}" = --xwayland ]; then
        until_true 20 grep -q "xserver listening on display" "$WORK/weston.log" || fail "weston started no XWayland"
        GAME_X=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n 1)
    fi
    return 0
}

# copy_game [FLEET]: the game folder in the work directory, profile 0 and,
# when given, FLEET enemy ships.
copy_game() {
    cp -r "$GAME_DIR" "$GAME"
    printf '0\r\n' > "$GAME/aufloesung.cfg"
    [ -n "${1:-}" ] && printf '%s\r\n' "$1" > "$GAME/schiffe.cfg"
    return 0
}

# start_game [ARG...]: $GAME_PROGRAM (./skyrend) in $GAME with the
# arguments, its sound mixed into $WORK/sound.wav, with GAME_ENV applied to
# its environment.
start_game() {
    # Short mixing periods put each sound within 6 ms of when it was played.
    printf '[general]\ndrivers=wave\nperiod_size=256\n[wave]\nfile=%s\n' "$WORK/sound.wav" > "$WORK/alsoft.conf"
    (cd "$GAME" && exec env "${GAME_ENV[@]}" ALSOFT_CONF="$WORK/alsoft.conf" "$GAME_PROGRAM" "$@" >"$WORK/game.log" 2>&1) &
    GAME_PID=$!
    GAME_WINDOW=""
    if [ -z "$GAME_X" ] && [ "$DESKTOP" != bare ]; then
        game_drew || fail "the game shows nothing"
        return 0
    fi
    local id=""
    for _ in $(seq 1 150); do
        id=$(DISPLAY=${GAME_X:-$DISPLAY} xdotool search --name '^SkyrendMain$' 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window named SkyrendMain"
    GAME_WINDOW=$id
}

# On Wayland the game's window is no X window: it is there once the screen
# (black until then) shows more than black and the pointer.
game_drew() {
    local deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
        shoot drew
        # More than the compositor's pointer.
        [ "$(convert "$WORK/drew.ppm" -format '%[fx:mean>0.005]' info:)" = 1 ] && return 0
        sleep 0.2
    done
    return 1
}

# The window titled exactly $1 (also windows whose title is only a UTF-8
# property, which xdotool's name search does not see), inside a window
# manager's frame or not.
window_titled() {
    xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" '$2 == t && !found {print $1; found = 1} END {exit !found}'
}

# pointer X Y [click [BUTTON]]: moves the pointer there (and clicks, with
# the left button or the one given: 8 and 9 are the side buttons). xdotool warps
# the pointer, which XInput2 does not report as motion, and SDL keeps its
# global cursor position until it sees raw motion: a relative nudge, there
# and back, gives it that. On weston the position is in the game's display
# pixels, and the pointer enters weston's window anew (see start_outer_xvfb).
pointer() {
    [ -n "$POINTER_OUT" ] && xdotool mousemove $POINTER_OUT
    xdotool mousemove $(($1 * SCREEN_SCALE)) $(($2 * SCREEN_SCALE)) mousemove_relative 1 0 mousemove_relative -- -1 0
    [ "${3:-}" = click ] && xdotool click "${4:-1}"
    return 0
}

shoot() { import -window root ${SHOT_AREA:+-crop "$SHOT_AREA"} -depth 8 "ppm:$WORK/$1.ppm"; }

# until_true SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds.
until_true() {
    local deadline=$((SECONDS + $1)); shift
    while :; do
        "$@" >/dev/null 2>&1 && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

# shot_matches NAME CHECK...: takes screenshot NAME until `e2e.py CHECK` with
# it holds (up to 15 s); prints the last measurement.
shot_matches() {
    local name=$1; shift
    local check=$1; shift
    local deadline=$((SECONDS + 15)) out
    while :; do
        shoot "$name"
        if out=$($E2E "$check" "$WORK/$name.ppm" "$@"); then echo "$out"; return 0; fi
        if [ $SECONDS -ge $deadline ]; then echo "$out"; return 1; fi
        sleep 0.3
    done
}

# stop_game: ends the game without ceremony.
stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

# Another application's window takes the focus for a second, then the game
# gets it back: the application is deactivated and activated again.
focus_elsewhere_and_back() {
  case $DESKTOP in weston-*) wayland_focus_elsewhere_and_back; return ;; esac
  xmessage -geometry +930+700 other &
  local other_pid=$!
  EXTRA_PIDS+=($other_pid)
  until_true 10 window_titled xmessage || fail "xmessage did not show its window"
  xdotool windowfocus "$(window_titled xmessage)"
  sleep 1
  xdotool windowfocus "$GAME_WINDOW"
  kill "$other_pid"
}

# On weston another program's window opens and takes the focus (its
# protocol log shows the keyboard entering it) for a second; it closes, and
# a click on the game gives the game the focus back.
wayland_focus_elsewhere_and_back() {
  WAYLAND_DISPLAY=skyrend-wl WAYLAND_DEBUG=client weston-flower 2>"$WORK/other.log" &
  local other_pid=$!
  EXTRA_PIDS+=($other_pid)
  until_true 10 grep -q 'wl_keyboard@[0-9]*\.enter' "$WORK/other.log" || fail "weston-flower did not get the focus"
  sleep 1
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null || true
  pointer 5 740 click
}

# close_game: the window system's close request (on Wayland, where no
# compositor's close can be sent from here, the end signal, which SDL turns
# into the same request); the game must end by itself with status 0.
close_game() {
    if [ -n "$GAME_X" ]; then
        DISPLAY=$GAME_X $E2E close "$GAME_WINDOW" >/dev/null || fail "the close request could not be sent"
    else
        kill -TERM "$GAME_PID"
    fi
    for _ in $(seq 1 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game still runs 10 s after the close request"
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    [ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS after the close request"
    echo "closed by the window system: status 0"
}

# Items of a collection file as PNG: export_items FILE PREFIX INDEX...
export_items() {
    local file=$1 prefix=$2; shift 2
    local i
    for i in "$@"; do "$GAME_DIR/dxgtool" export "$file" "$i" "$WORK/$prefix$i.png" >/dev/null; done
}

# sim NAME CLOCK [INPUT LINE...]: the simulator's picture of step 45 of the
# game in $GAME, in $WORK/NAME.png.
sim() {
    local name=$1 clock=$2; shift 2
    printf '%s\n' "$@" > "$WORK/$name.txt"
    "$GAME_DIR/skyrend-sim" --dir "$GAME" --frames 45 --clock "$clock" --input "$WORK/$name.txt" \
        --shot "45:$WORK/$name.png" > /dev/null
    [ -f "$WORK/$name.png" ] || fail "the simulator made no picture for $name"
}

# start_probe TEST VARIABLE: test_platform's probe TEST in the background
# (PROBE_PID), told through the environment VARIABLE to log to $PROBE_LOG;
# its own output in $WORK/probe.out.
PROBE_LOG="$WORK/probe.log"
start_probe() {
    env "$2=$PROBE_LOG" "${BUILD_DIR:?}/tests/test_platform" --gtest_filter="$1" >"$WORK/probe.out" 2>&1 &
    PROBE_PID=$!
    EXTRA_PIDS+=("$PROBE_PID")
    FAIL_LOGS+=("$WORK/probe.out" "$PROBE_LOG")
}

# start_wm NAME: window manager NAME (openbox or xfwm4) on $DISPLAY, with no
# configuration of the user's; returns once it manages the screen. xfwm4
# reads its settings over a session bus: it gets one of its own, and no
# compositor (a nested one would only slow the screenshots).
wm_managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
    mkdir -p "$WORK/xdg"
    local env=(XDG_CONFIG_HOME="$WORK/xdg" XDG_CACHE_HOME="$WORK/xdg" XDG_DATA_HOME="$WORK/xdg" NO_AT_BRIDGE=1)
    case "$1" in
        openbox) env "${env[@]}" openbox --sm-disable >"$WORK/wm.log" 2>&1 & ;;
        xfwm4)
            dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >"$WORK/bus.log" 2>&1 &
            EXTRA_PIDS+=($!)
            until_true 10 test -s "$WORK/bus" || fail "no session bus for xfwm4"
            env "${env[@]}" DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$WORK/bus")" \
                xfwm4 --compositor=off --sm-client-disable >"$WORK/wm.log" 2>&1 & ;;
        *) fail "no window manager named $1" ;;
    esac
    EXTRA_PIDS+=($!)
    FAIL_LOGS+=("$WORK/wm.log")
    until_true 20 wm_managing || fail "$1 does not manage the screen"
}
