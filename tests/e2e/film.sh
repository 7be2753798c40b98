#!/usr/bin/env bash
# Makes a short film the way a new user would, driving the real program from outside with the
# keyboard and mouse only: draw a character, paint it, rig it, pose it on two key frames, ease
# them, add a sound and glare, save, restart, reopen, and export a PNG sequence, a sprite sheet
# and a video. The checks read only the files the program writes.
# Usage: film.sh PROGRAM   (needs DISPLAY with a window manager, ffmpeg, ffprobe, xdotool and
# ImageMagick)
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
pid=
stop_program() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
trap 'stop_program; rm -rf "$work"' EXIT
fail() {
    echo "film: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        cp "$work/failure.png" "${TMPDIR:-/tmp}/film-failure.png" || true
    [ -f "$work/run.log" ] && tail -n 20 "$work/run.log" >&2
    exit 1
}
step() { echo "film: $*"; }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_until() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Visible top-level windows of the program: "id x y width height name" per line.
windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" . 2>/dev/null); do
        local X Y WIDTH HEIGHT
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -v '^WINDOW\|^SCREEN')" ||
            continue
        echo "$id $X $Y $WIDTH $HEIGHT $(xdotool getwindowname "$id" 2>/dev/null)"
    done
}
# The window named exactly $1: prints "id x y".
named_window() { windows | awk -v n="$1" '{ s = $6; for (i = 7; i <= NF; ++i) s = s " " $i }
    s == n && !found { print $1, $2, $3; found = 1 } END { exit !found }'; }
window_at() { named_window "$1" | cut -d' ' -f2,3; }
has_window() { named_window "$1" >/dev/null; }
no_window() { ! has_window "$1"; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Keys go to the active window, and the window manager may give a new window the keyboard a
# little after showing it, or give it back to the main window a little after a dialog closed.
# Waits for the window with the id $1 to be active and makes it so if it stays inactive.
make_active() {
    wait_until 30 is_active "$1" && return
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_until 50 is_active "$1"
}
# Waits for the window named $1 to appear and take the keyboard.
wait_window() {
    wait_until 100 has_window "$1" || fail "the window \"$1\" did not appear"
    local at
    at=$(named_window "$1") || fail "the window \"$1\" closed at once"
    make_active "${at%% *}" || fail "the window \"$1\" did not take the keyboard"
}
# The start screen: a window named like the program, of its own small size.
start_screen_id() { windows | awk '$6 == "Lumevora" && NF == 6 && $4 < 1000 && $5 < 800 &&
    $4 > 400 && $5 > 300 && !found { print $1; found = 1 } END { exit !found }'; }
start_screen_shown() { start_screen_id >/dev/null; }
# The main window: named like the program and maximized.
main_window_shown() { main_window_id >/dev/null; }
main_window_id() { windows | awk '$6 == "Lumevora" && $4 >= 1600 && $5 >= 900 && !found {
    print $1; found = 1 } END { exit !found }'; }
focus_main_window() {
    local id
    id=$(main_window_id) || fail "the main window is gone"
    make_active "$id" || fail "the main window did not take the keyboard"
}
main_title() { windows | awk '$6 == "Lumevora" { s = $6; for (i = 7; i <= NF; ++i) s = s " " $i
    if ($4 * $5 > best) { best = $4 * $5; t = s } } END { print t }'; }
titled() { [ "$(main_title)" = "$1" ]; }

start_program() {
    stop_program
    rm -rf "${work:?}/home"
    # A user who has already seen the release note.
    mkdir -p "$work/home/.config/Dorvane/Lumevora"
    printf '[General]\nV_2_7_2=false\n' >"$work/home/.config/Dorvane/Lumevora/Lumevora.ini"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" SDL_AUDIODRIVER=dummy \
        "$program" "$@" >"$work/run.log" 2>&1 &
    pid=$!
    # The main window is shown once it is built; a first start on a cold machine takes long.
    wait_until 900 main_window_shown || fail "the main window did not appear"
    if [ $# -eq 0 ]; then
        close_start_screen
    else
        # Opening a drawing closes the start screen by itself.
        wait_until 100 eval '! start_screen_shown' || fail "the start screen stayed open"
    fi
    focus_main_window
    sleep 0.5
}
# The start screen is modal: keys reach it only while it is the active window, and the main
# window, mapped after it, may have taken the focus. So it is made active before each Escape.
close_start_screen() {
    wait_until 100 start_screen_shown || fail "the start screen did not appear"
    local id tries=0
    while id=$(start_screen_id); do
        tries=$((tries + 1))
        [ "$tries" -le 10 ] || fail "the start screen did not close"
        make_active "$id" || true
        xdotool key Escape
        wait_until 50 eval '! start_screen_shown' && break
    done
}

# Pointer actions, in screen coordinates.
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; sleep 0.4; }
drag() { # x y dx dy
    xdotool mousemove "$1" "$2" mousedown 1
    for i in $(seq 8); do
        xdotool mousemove $(($1 + i * $3 / 8)) $(($2 + i * $4 / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.4
}
type_text() { xdotool key ctrl+a; xdotool type --delay 15 "$1"; }
# Answers the file chooser named $1 with the path $2. The chooser's completion list may take the
# first Return for itself, so a chooser still open gets a second one.
choose_file() {
    wait_window "$1"
    sleep 0.5
    type_text "$2"
    xdotool key Return
    wait_until 30 no_window "$1" && return
    xdotool key Return
    wait_until 100 no_window "$1" || fail "the chooser \"$1\" stayed"
}
# A window that was not among the ids $1 and covers the point ($2, $3).
new_window_over() { windows | awk -v old="$1" -v x="$2" -v y="$3" '
    BEGIN { n = split(old, ids, " "); for (i = 1; i <= n; ++i) seen[ids[i]] = 1 }
    !($1 in seen) && $2 <= x && x < $2 + $4 && $3 <= y && y < $3 + $5 { found = 1 }
    END { exit !found }'; }
# Opens the menu at ($1, $2) and clicks its entry at ($3, $4) once the menu is shown: a click
# sent before would land on the window below.
menu_entry() {
    local before
    before=$(windows | cut -d' ' -f1 | tr '\n' ' ')
    click "$1" "$2"
    wait_until 100 new_window_over "$before" "$3" "$4" || fail "the menu at $1, $2 did not open"
    click "$3" "$4"
}
# Clicks at ($2, $3) inside the window named $1.
click_in() {
    local at
    at=$(window_at "$1") || fail "no window \"$1\""
    set -- $at "$2" "$3"
    click $(($1 + $3)) $(($2 + $4))
}

# The timeline's frame cells: frame 0 at x 140, one frame every 19.9 pixels, on row 1042.
frame_x() { echo $((140 + $1 * 199 / 10)); }
timeline_y=1042
canvas_free="1300 850"

# A sound: silence, then a short click half a second in (frame 15 at 30 frames a second).
ffmpeg -loglevel error -y -f lavfi \
    -i "aevalsrc='if(between(t,0.5,0.52),0.9*sin(2*PI*1000*t),0)':d=2:s=44100" \
    -ac 1 -c:a pcm_s16le "$work/click.wav"
mkdir -p "$work/out/png"

step "draw"
start_program
# A small page keeps the exports quick: NTSC, two entries below the first Full HD.
click 296 68
xdotool key Down Down Return
sleep 0.5
xdotool mousemove 800 500 key ctrl+1
sleep 0.3
for p in "700 350" "900 350" "950 600" "800 750" "650 600"; do click $p; done
click 701 351
xdotool key Escape
sleep 0.3

step "paint"
xdotool mousemove $canvas_free key Tab
sleep 0.3
xdotool key ctrl+a
xdotool key ctrl+t
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool mousemove 800 500 key ctrl+5
sleep 0.3
drag 720 450 160 60

step "rig"
xdotool key ctrl+3
sleep 0.3
click 800 300
wait_window "New Sketon"
type_text arm
xdotool key Return
wait_until 100 no_window "New Sketon" || fail "the new skeleton dialog stayed"
click 800 500
click 800 700
xdotool key Escape
sleep 0.3
xdotool mousemove $canvas_free key Tab
sleep 0.3
xdotool key ctrl+a
xdotool key ctrl+b
wait_window "Choose parent bone"
xdotool key Down Down Return
wait_until 100 no_window "Choose parent bone" || fail "the parent bone chooser stayed"

step "frame range"
# The animation tab: frames 0 to 20 at 30 frames a second.
click 1695 101
click 1785 209
type_text 20
xdotool key Return
sleep 0.3

step "pose"
double_click "$(frame_x 0)" $timeline_y
double_click "$(frame_x 10)" $timeline_y
click $canvas_free
# In edition mode a second press within 350 ms of the first is a double click.
sleep 0.5
drag 799 500 160 -24
xdotool key F2
sleep 0.5

step "ease"
xdotool mousemove "$(frame_x 0)" $timeline_y click 3
sleep 0.5
for _ in $(seq 8); do xdotool key Down; done
xdotool key Right
sleep 0.3
xdotool key Down Return
sleep 0.3

step "sound"
menu_entry 22 34 90 243
choose_file "Import Audio File" "$work/click.wav"
sleep 0.5

step "glare"
click 1746 101
click 1604 383

step "save"
focus_main_window
xdotool mousemove $canvas_free key ctrl+s
choose_file "Save drawn" "$work/out/walk.lmv"
wait_until 100 test -s "$work/out/walk.lmv" || fail "nothing was saved"
wait_until 50 titled "Lumevora - $work/out/walk.lmv" || fail "title after save: $(main_title)"

step "restart"
start_program "$work/out/walk.lmv"
wait_until 50 titled "Lumevora - $work/out/walk.lmv" || fail "title after reopening: $(main_title)"

# Runs the export on the tab at ($1, $2) of the animation render dialog after the fields are
# filled by the command after them, and waits for the dialog to close.
export_animation() {
    local tab_x=$1 tab_y=$2
    shift 2
    focus_main_window
    xdotool mousemove $canvas_free key F12
    wait_window "Animation Render"
    sleep 0.5
    click_in "Animation Render" "$tab_x" "$tab_y"
    "$@"
    click_in "Animation Render" 529 346
    wait_until 1200 no_window "Animation Render" || fail "the export did not finish"
    sleep 0.3
}
png_fields() {
    click_in "Animation Render" 330 119
    type_text frame
    click_in "Animation Render" 330 189
    type_text "$work/out/png"
}
sheet_fields() {
    click_in "Animation Render" 322 109
    type_text 3
    click_in "Animation Render" 330 189
    type_text "$work/out/sheet"
}
video_fields() {
    click_in "Animation Render" 330 119
    type_text "$work/out/walk.avi"
}

step "export a PNG sequence"
export_animation 72 5 png_fields
count=$(find "$work/out/png" -name 'frame*.png' | wc -l)
[ "$count" -eq 21 ] || fail "the PNG sequence has $count frames instead of 21"
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
key0="$work/out/png/frame000000.png" key10="$work/out/png/frame000010.png"
between="$work/out/png/frame000005.png"
[ "$(differing "$key0" "$key10")" -gt 1000 ] || fail "the two key frames look the same"
[ "$(differing "$between" "$key0")" -gt 100 ] || fail "frame 5 is the first key"
[ "$(differing "$between" "$key10")" -gt 100 ] || fail "frame 5 is the second key"

step "export a sprite sheet"
export_animation 202 5 sheet_fields
sheet="$work/out/sheet.png"
[ -s "$sheet" ] || fail "no sprite sheet was written"
size=$(identify -format '%wx%h' "$sheet")
# Three columns of 720 x 486 frames, seven rows for 21 frames.
[ "$size" = 2160x3402 ] || fail "the sprite sheet is $size"

step "export a video"
export_animation 307 5 video_fields
video="$work/out/walk.avi"
[ -s "$video" ] || fail "no video was written"
frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames \
    -of csv=p=0 "$video")
[ "$frames" -eq 21 ] || fail "the video has $frames frames instead of 21"
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video")
awk -v d="$duration" 'BEGIN { exit !(d > 0.65 && d < 0.75) }' ||
    fail "the video lasts $duration s instead of 0.7 s"
errors=$(ffmpeg -v error -i "$video" -f null - 2>&1)
[ -z "$errors" ] || fail "ffmpeg reports: $errors"
# The first loud sample of the decoded sound sits on frame 15.
onset=$(ffmpeg -v error -i "$video" -map 0:a -f s16le -ac 1 -ar 48000 - |
    od -An -v -td2 -w2 | awk '{ v = $1 < 0 ? -$1 : $1 } v > 8000 && !found { print NR - 1; found = 1 }')
[ -n "$onset" ] || fail "the video's sound has no click"
frame=$(awk -v s="$onset" 'BEGIN { printf "%d", s / 48000 * 30 + 0.5 }')
[ "$frame" -eq 15 ] || fail "the click lands on frame $frame instead of 15"
step "the film is complete"
