#!/usr/bin/env bash
# Makes a small demo "Music" folder of generated sounds:  make-demo-sounds.sh DEST_MUSIC_FOLDER
# Tones and noises from sox, a spoken word from espeak-ng, encoded to MP3 with lame.
set -euo pipefail
dest=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$dest/常用音效" "$dest/喊麦音效" "$dest/搞笑音效"

mp3() {  # name.mp3 from $tmp/w.wav
  lame --quiet -b 128 "$tmp/w.wav" "$1"
}
synth() {  # dest.mp3 sox-synth-arguments...
  local out=$1; shift
  [ -s "$out" ] && return 0
  sox -q -n -r 44100 -c 2 -b 16 "$tmp/w.wav" "$@"
  mp3 "$out"
}
speak() {  # dest.mp3 voice text
  [ -s "$1" ] && return 0
  espeak-ng -v "$2" -w "$tmp/s.wav" "$3" 2>/dev/null
  sox -q "$tmp/s.wav" -r 44100 -c 2 -b 16 "$tmp/w.wav"
  mp3 "$1"
}

synth "$dest/常用音效/提示音.mp3"  synth 0.3 sine 880 fade 0 0.3 0.1
synth "$dest/常用音效/叮咚.mp3"    synth 0.4 sine 1046 fade 0 0.4 0.1 : synth 0.4 sine 784 fade 0 0.4 0.3
synth "$dest/常用音效/警报.mp3"    synth 1.5 sine 600-1200 sine 600-1200 tremolo 4 60
synth "$dest/常用音效/鼓点.mp3"    synth 0.15 pinknoise fade 0 0.15 0.14 repeat 5
synth "$dest/常用音效/上升音阶.mp3" synth 0.2 sine 523 : synth 0.2 sine 587 : synth 0.2 sine 659 : synth 0.2 sine 698 : synth 0.3 sine 784
synth "$dest/常用音效/掌声.mp3"    synth 1.2 whitenoise lowpass 3000 tremolo 12 90 fade 0 1.2 0.4
speak "$dest/喊麦音效/欢迎.mp3" cmn "欢迎来到直播间"
speak "$dest/喊麦音效/谢谢.mp3" cmn "谢谢大家"
synth "$dest/搞笑音效/滑稽.mp3"    synth 0.8 sine 900-200 fade 0 0.8 0.2
synth "$dest/搞笑音效/弹簧.mp3"    synth 0.6 sine 300-900 tremolo 18 80
