#!/bin/sh
# Makes the sound fixtures of the audio library tests:  make_fixtures.sh DEST_FOLDER
set -e
dest=$1
mkdir -p "$dest"
cd "$dest"
sox -q -n -r 44100 -c 2 -b 16 tone440_s16_44k_stereo.wav synth 1 sine 440
sox -q -n -r 22050 -c 1 -b 8 tone1000_u8_22k_mono.wav synth 0.5 sine 1000
sox -q -n -r 48000 -c 2 -b 24 tone440_s24_48k_stereo.wav synth 0.5 sine 440
sox -q -n -r 8000 -c 1 -e floating-point -b 32 tone300_f32_8k_mono.wav synth 0.5 sine 300
sox -q -n -r 44100 -c 2 -b 16 tone440_2s.wav synth 2 sine 440
lame --quiet -b 128 tone440_2s.wav tone440_s44k_stereo.mp3
sox -q -n -r 22050 -c 1 -b 16 tone660_22k_mono.wav synth 1 sine 660
lame --quiet -b 64 tone660_22k_mono.wav tone660_22k_mono.mp3
rm -f tone440_2s.wav tone660_22k_mono.wav
# a short effect for the latency benchmark
sox -q -n -r 44100 -c 2 -b 16 click.wav synth 0.3 sine 880 fade 0 0.3 0.1
lame --quiet -b 128 click.wav click.mp3
