#!/usr/bin/env bash
# Generates the talking clock's recordings, the exit sound and the default ring tone into the
# folder given as the only argument. Reproducible: the same tools give the same bytes.
#   numbers 0..10, dian (点), fen (分), zheng (整): one Mandarin voice (espeak-ng), trimmed and
#   normalised; 不要啊.wav: the same voice, higher and slower; 默认铃声.mp3: a short plucked
#   melody (sox) encoded with lame.
set -euo pipefail
out="$1"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# say TEXT OUTPUT [espeak options...]
say() {
  local text="$1" target="$2"
  shift 2
  espeak-ng -v cmn -s 130 "$@" -w "$work/raw.wav" "$text"
  # 44100 Hz mono, leading and trailing silence cut, peaks at -1 dB, soft edges.
  sox -R "$work/raw.wav" -r 44100 -c 1 -b 16 "$work/trimmed.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -1
  sox -R "$work/trimmed.wav" "$target" fade t 0.005 -0 0.02
}

numbers=(零 一 二 三 四 五 六 七 八 九 十)
for n in $(seq 0 10); do
  say "${numbers[$n]}" "$out/$n.wav"
done
say 点 "$out/dian.wav"
say 分 "$out/fen.wav"
say 整 "$out/zheng.wav"
say 不要啊 "$out/不要啊.wav" -p 85 -s 95

# The ring tone: a rising and falling phrase in C major, twice, with a soft echo.
melody=(C5:0.25 E5:0.25 G5:0.25 C6:0.5 B5:0.25 G5:0.25 A5:0.5
        F5:0.25 A5:0.25 C6:0.25 E6:0.5 D6:0.25 B5:0.25 C6:0.75)
parts=()
i=0
for note in "${melody[@]}"; do
  pitch=${note%%:*}
  length=${note##*:}
  part="$work/note$(printf '%02d' $i).wav"
  sox -R -n -r 44100 -c 2 -b 16 "$part" synth "$length" pluck "$pitch" fade t 0 "$length" 0.08 vol 0.6
  parts+=("$part")
  i=$((i + 1))
done
sox -R "${parts[@]}" "$work/phrase.wav"
sox -R "$work/phrase.wav" "$work/phrase.wav" "$work/tone.wav" echo 0.8 0.7 180 0.25 pad 0 0.6 norm -3
lame --quiet -b 128 --noreplaygain "$work/tone.wav" "$out/默认铃声.mp3"
