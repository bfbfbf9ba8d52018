# tests/e2e/stars.sh — sourced after session.sh by the real-window tests
# that fly: whether the stars of the screenshots stand still or move.

CENTRE=512,399    # where the screen centre puts the stars' glow (sprite anchor -15, 0 of 30 x 30)

# The stars stand still: most of them are where they were a few frames ago.
stars_still() {
    local out amount hits still total
    shoot still_a; sleep 0.1; shoot still_b
    read -r amount hits still total <<< "$($E2E shift "$WORK/still_a.ppm" "$WORK/still_b.ppm")"
    [ "$total" -ge 40 ] && [ $((still * 10)) -ge $((total * 8)) ]
}

# motion KIND EXPECT: two screenshots a few frames apart while a key is held;
# the stars must have moved (most of them matched after the move, few
# before it) with the sign EXPECT (+ or -). Three tries.
motion() {
    local kind=$1 sign=$2 out amount hits still total
    for _ in 1 2 3; do
        shoot "${kind}_a"; sleep 0.1; shoot "${kind}_b"
        if [ "$kind" = shift ]; then
            out=$($E2E shift "$WORK/${kind}_a.ppm" "$WORK/${kind}_b.ppm")
        else
            out=$($E2E rotate "$WORK/${kind}_a.ppm" "$WORK/${kind}_b.ppm" $CENTRE)
        fi
        read -r amount hits still total <<< "$out"
        echo "$kind: $amount, $hits of $total stars matched after it, $still before"
        if [ "$total" -ge 40 ] && [ $((hits * 10)) -ge $((total * 4)) ] && [ $((still * 10)) -lt $((total * 3)) ] &&
            python3 -c "import sys; a = float('$amount'); sys.exit(0 if (a > 0.4 if '$sign' == '+' else a < -0.4) else 1)"; then
            return 0
        fi
    done
    return 1
}
