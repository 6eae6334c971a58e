#!/usr/bin/env bash
# Synthesises the game's sound effects and its background tune with sox and
# encodes them as MP3 with lame.
#
#   tools/soundgen/sounds.sh OUT_DIR
#
# Everything is written into a scratch folder first and moved into OUT_DIR only
# when every file came out right, so a failed run never leaves a half-filled
# folder behind. Noise and dither use sox's fixed seed (-R), so two runs give
# the same bytes.
set -euo pipefail

out_dir=${1:?usage: sounds.sh OUT_DIR}
for tool in sox lame; do
    command -v "$tool" >/dev/null || { echo "soundgen: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/soundgen.XXXXXX")
trap 'rm -rf "$work"' EXIT
current=""
fail() { echo "soundgen: failed writing sounds/$current: $*" >&2; exit 1; }

RATE=44100
# sox with a fixed random seed, no dither, headroom against clipping, no chatter.
sx() { sox -R -D -q "$@"; }
# syn FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one mono 16-bit clip from nothing.
# The oscillators are taken down 9 dB first so that filters have room to ring.
syn() {
    local f=$1 d=$2 s=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do s+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    sx -n -r $RATE -c 1 -b 16 "$f" synth "$d" "${s[@]}" gain -9 "$@"
}
# mix OUT IN... : sums clips (each may carry -v VOLUME before it), lowered if it would clip.
mix() { local o=$1; shift; sox -R -D -G -q -m "$@" "$o"; }
# cat_clips OUT IN... : plays clips one after another.
cat_clips() { local o=$1; shift; sx "$@" "$o"; }

# notes FILE VOICE SECONDS_PER_UNIT "NOTE:UNITS ..." : a phrase, one clip per note.
# VOICE is a function VOICE FILE NOTE SECONDS; NOTE "R" is a rest.
notes() {
    local f=$1 voice=$2 unit=$3 phrase=$4 i=0 clips=() n u d
    for tok in $phrase; do
        n=${tok%%:*}; u=${tok##*:}
        d=$(awk -v a="$u" -v b="$unit" 'BEGIN { printf "%.4f", a * b }')
        local c="$f.$i.wav"
        if [ "$n" = R ]; then
            syn "$c" "$d" sine 0 -- vol 0 || return 1
        else
            "$voice" "$c" "$n" "$d" || return 1
        fi
        clips+=("$c"); i=$((i + 1))
    done
    cat_clips "$f" "${clips[@]}" || return 1
    rm -f "${clips[@]}"
}

# ---- voices -----------------------------------------------------------------
# Marimba-like: a plucked string doubled by a soft sine, short release.
v_mallet() { syn "$1" "$3" pluck "$2" sine mix "$2" -- fade q 0.004 "$3" 0.05; }
# Bright bell: a pure sine with a fast logarithmic decay.
v_bell() { syn "$1" "$3" sine "$2" sine mix "$2" -- fade l 0.002 "$3" "$3" gain -2; }
# Brass-like square through a low-pass, for fanfares.
v_brass() { syn "$1" "$3" square "$2" -- lowpass 1800 fade t 0.02 "$3" 0.06 gain -8; }
# Soft saw for the sad phrase, with a slow wobble.
v_wah() { syn "$1" "$3" sawtooth "$2" -- lowpass 900 tremolo 5 40 fade t 0.03 "$3" 0.1 gain -6; }
# Low pluck for the bass line.
v_bass() { syn "$1" "$3" pluck "$2" -- lowpass 1200 fade q 0.004 "$3" 0.04 gain 2; }

# The mixer adds effects to the music at full volume and clamps the sum, so clips are
# normalised with room to spare (4 dB under full scale, the tune 6 dB) and no effect over the
# tune leaves the samples' range.
encode() {  # encode WAV NAME BITRATE [NORM_DB]
    current=$2
    local wav=$1 norm=${4:--4}
    sx "$wav" "$work/n.wav" norm "$norm" || fail "sox could not normalise the clip"
    lame --quiet --noreplaygain -m m -b "$3" "$work/n.wav" "$work/out/$2" || fail "lame could not encode"
    [ -s "$work/out/$2" ] || fail "lame wrote an empty file"
}

mkdir -p "$work/out"
t=$work
# ---- the 13 effects, one short recipe each ----------------------------------

# 1 normal: a soft pop for every button and panel, 0.08 s.
current=normal.mp3
syn $t/1.wav 0.08 sine 1300-500 -- fade q 0.002 0.08 0.06 || fail "synth"
encode $t/1.wav normal.mp3 96 -6

# 2 change_chenggong: accepted swap, a rising two-note plink, 0.3 s.
current=change_chenggong.mp3
notes $t/2.wav v_bell 0.05 "E6:2 A6:4" || fail "synth"
encode $t/2.wav change_chenggong.mp3 96 -4

# 3 change_shibai: refused swap, a low dull "bonk", 0.3 s.
current=change_shibai.mp3
syn $t/3a.wav 0.3 sine 190-90 -- fade q 0.005 0.3 0.2 || fail "synth"
syn $t/3b.wav 0.3 square 95-70 -- lowpass 400 fade q 0.005 0.3 0.25 gain -8 || fail "synth"
mix $t/3.wav $t/3a.wav $t/3b.wav || fail "mix"
encode $t/3.wav change_shibai.mp3 96

# 4 chuangguan_chenggong: level won, a major arpeggio into a held chord with sparkle, ~2 s.
current=chuangguan_chenggong.mp3
notes $t/4a.wav v_brass 0.12 "C5:1 E5:1 G5:1 C6:1 R:1 G5:1 C6:10" || fail "synth"
syn $t/4b.wav 2.0 sine C5 sine mix E5 sine mix G5 -- fade t 0.7 2.0 0.8 gain -12 || fail "synth"
notes $t/4c.wav v_bell 0.1 "R:8 C7:1 G6:1 E7:1 C7:1 G7:3 R:6" || fail "synth"
mix $t/4.wav $t/4a.wav $t/4b.wav -v 0.5 $t/4c.wav || fail "mix"
encode $t/4.wav chuangguan_chenggong.mp3 128

# 5 chuangguan_shibai: level failed, a falling minor "wah-wah", ~1.8 s.
current=chuangguan_shibai.mp3
notes $t/5.wav v_wah 0.3 "G4:1 F#4:1 F4:1 E4:3" || fail "synth"
encode $t/5.wav chuangguan_shibai.mp3 128

# 6 start_game: an upward whoosh into a chime, 0.6 s.
current=start_game.mp3
syn $t/6a.wav 0.6 pinknoise -- highpass 600 fade p 0.35 0.6 0.25 gain -10 || fail "synth"
syn $t/6b.wav 0.35 sine 300-1500 -- fade q 0.02 0.35 0.1 gain -8 || fail "synth"
notes $t/6c.wav v_bell 0.05 "R:6 C6:3 G6:3" || fail "synth"
mix $t/6.wav $t/6a.wav $t/6b.wav $t/6c.wav || fail "mix"
encode $t/6.wav start_game.mp3 96

# 7 buy_something: a coin "ka-ching", two quick high notes and a shimmer, 0.6 s.
current=buy_something.mp3
notes $t/7a.wav v_bell 0.07 "B5:1 E6:7" || fail "synth"
syn $t/7b.wav 0.6 square E7 -- tremolo 18 80 fade l 0.07 0.6 0.5 gain -20 || fail "synth"
mix $t/7.wav $t/7a.wav $t/7b.wav || fail "mix"
encode $t/7.wav buy_something.mp3 96

# 8 cleantile_ye: a line clearer's laser swish, 0.4 s.
current=cleantile_ye.mp3
syn $t/8a.wav 0.4 sawtooth 2200-180 -- lowpass 4000 fade q 0.005 0.4 0.3 gain -6 || fail "synth"
syn $t/8b.wav 0.4 whitenoise -- bandpass 3000 1500h fade q 0.005 0.4 0.35 gain -10 || fail "synth"
mix $t/8.wav $t/8a.wav $t/8b.wav || fail "mix"
encode $t/8.wav cleantile_ye.mp3 96

# 9 cleantile_bomb: colour bomb, a deep boom under a rising sparkle, 0.8 s.
current=cleantile_bomb.mp3
syn $t/9a.wav 0.8 brownnoise -- lowpass 250 fade l 0.005 0.8 0.75 gain 6 || fail "synth"
syn $t/9b.wav 0.8 sine 90-35 -- fade l 0.005 0.8 0.7 || fail "synth"
syn $t/9c.wav 0.8 sine 900-3200 -- tremolo 25 70 fade t 0.2 0.8 0.3 gain -16 || fail "synth"
mix $t/9.wav $t/9a.wav $t/9b.wav $t/9c.wav || fail "mix"
encode $t/9.wav cleantile_bomb.mp3 128

# 10 level_start: a "ready... go!" fanfare, 1 s.
current=level_start.mp3
notes $t/10.wav v_brass 0.1 "G4:1 R:1 G4:1 R:1 C5:6" || fail "synth"
encode $t/10.wav level_start.mp3 96 -8  # a dense square wave: as loud as the rest at a lower peak

# 11 game_time_tip_auto: the clock tick of the last seconds, 0.12 s.
current=game_time_tip_auto.mp3
syn $t/11a.wav 0.12 whitenoise -- highpass 3000 fade l 0 0.12 0.11 gain -6 || fail "synth"
syn $t/11b.wav 0.12 sine 1800 -- fade l 0 0.12 0.1 gain -8 || fail "synth"
mix $t/11.wav $t/11a.wav $t/11b.wav || fail "mix"
encode $t/11.wav game_time_tip_auto.mp3 96 -4

# 12 game_time_tip_last10min: ten seconds left, a two-tone alarm, 0.8 s.
current=game_time_tip_last10min.mp3
notes $t/12.wav v_brass 0.1 "A5:2 E5:2 A5:2 E5:2" || fail "synth"
encode $t/12.wav game_time_tip_last10min.mp3 96 -8

# 13 huoquxingxing: a star reached, a bell "ting" with shimmer, 0.6 s.
current=huoquxingxing.mp3
syn $t/13a.wav 0.6 sine C7 sine mix G7 -- tremolo 12 30 fade l 0.002 0.6 0.58 || fail "synth"
notes $t/13b.wav v_bell 0.05 "R:2 E7:2 G7:8" || fail "synth"
mix $t/13.wav $t/13a.wav -v 0.6 $t/13b.wav || fail "mix"
encode $t/13.wav huoquxingxing.mp3 96

# ---- background tune ---------------------------------------------------------
# 120 BPM in C major, 16 bars of 4/4 (32 s); one unit is an eighth note (0.25 s).
# The last bar climbs back to the first note so the loop joins without a seam.
current=bg.mp3
EIGHTH=0.25
CHORDS="C G Am F  C G F C  Am F C G  Am F G G"
MELODY="
E5:2 G5:2 C6:2 G5:2   D5:2 G5:2 B5:3 A5:1   C6:2 B5:1 A5:1 E5:2 A5:2   F5:2 A5:2 C6:2 A5:2
E5:1 F5:1 G5:2 E5:2 C5:2   D5:2 B4:2 D5:2 G5:2   A5:2 G5:1 F5:1 E5:2 D5:2   C5:4 R:2 G4:2
A4:2 C5:2 E5:2 A5:2   A5:1 G5:1 F5:2 C5:2 F5:2   G5:2 E5:1 G5:1 C6:2 G5:2   B5:2 A5:1 G5:1 D5:4
C6:2 B5:1 A5:1 E5:2 C5:2   F5:2 A5:2 C6:3 A5:1   B5:2 D6:2 B5:2 G5:2   A5:1 G5:1 F5:1 D5:1 B4:2 D5:2
"
# Per chord: bass root and fifth, then the three pad notes.
declare -A BASS=([C]="C3 G3" [G]="G2 D3" [Am]="A2 E3" [F]="F2 C3")
declare -A PAD=([C]="C4 E4 G4" [G]="B3 D4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4")

notes $t/mel.wav v_mallet $EIGHTH "$MELODY" || fail "melody"
bass_line="" pads=()
for ch in $CHORDS; do
    set -- ${BASS[$ch]}
    bass_line+=" $1:2 $2:2 $1:2 $2:2"
    set -- ${PAD[$ch]}
    syn $t/pad_$ch.wav 2 triangle "$1" triangle mix "$2" triangle mix "$3" \
        -- lowpass 1500 fade t 0.08 2 0.08 gain -6 || fail "pad chord $ch"
    pads+=("$t/pad_$ch.wav")
done
notes $t/bass.wav v_bass $EIGHTH "$bass_line" || fail "bass line"
cat_clips $t/pad.wav "${pads[@]}" || fail "pads"
# Drums for one bar (kick on 1 and 3, hats on every eighth), repeated 16 times.
syn $t/kick.wav 0.5 sine 140-45 -- fade l 0 0.5 0.35 gain 2 || fail "kick"
syn $t/hat.wav 0.25 whitenoise -- highpass 7000 fade l 0 0.25 0.2 gain -18 || fail "hat"
syn $t/quiet.wav 0.5 sine 0 -- vol 0 || fail "rest"
cat_clips $t/kicks.wav $t/kick.wav $t/quiet.wav $t/kick.wav $t/quiet.wav || fail "kicks"
cat_clips $t/hats.wav $t/hat.wav $t/hat.wav $t/hat.wav $t/hat.wav \
    $t/hat.wav $t/hat.wav $t/hat.wav $t/hat.wav || fail "hats"
mix $t/drumbar.wav $t/kicks.wav $t/hats.wav || fail "drums"
drums=(); for _ in $(seq 16); do drums+=("$t/drumbar.wav"); done
cat_clips $t/drums.wav "${drums[@]}" || fail "drums"
mix $t/bg.wav -v 1.0 $t/mel.wav -v 0.8 $t/bass.wav -v 0.45 $t/pad.wav -v 0.5 $t/drums.wav \
    || fail "mixdown"
sx $t/bg.wav $t/bg32.wav trim 0 32 || fail "trim"
encode $t/bg32.wav bg.mp3 128 -6  # under the effects, so a mix of both stays in range

# ---- into place ---------------------------------------------------------------
mkdir -p "$out_dir"
for f in "$work"/out/*.mp3; do
    mv -f "$f" "$out_dir/" || { echo "soundgen: cannot move $(basename "$f") into $out_dir" >&2; exit 1; }
done
