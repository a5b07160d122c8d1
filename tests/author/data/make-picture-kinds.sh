#!/bin/bash
# Makes the small JPEG pictures of check's fixture "picture-kinds", one of each kind decoders
# differ on: arithmetic coding (cjpeg of libjpeg-turbo-progs), and 12-bit samples and lossless
# coding, which Debian 12's cjpeg cannot write, byte by byte: 8x8 grey pictures whose every
# difference is 0, under Huffman tables of the one code "0".
set -euo pipefail
out="$(dirname "$0")/check/picture-kinds"
# Huffman table class/number $1 with one code of length 1, for the symbol 0.
dht() { printf '\xFF\xC4\x00\x14'"$1"'\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'; }
dqt() { printf '\xFF\xDB\x00\x43\x00'; for _ in $(seq 64); do printf '\x01'; done; }
# Extended (SOF1), 12-bit: a DC difference of category 0, then end of block.
{
  printf '\xFF\xD8'; dqt
  printf '\xFF\xC1\x00\x0B\x0C\x00\x08\x00\x08\x01\x01\x11\x00'
  dht '\x00'; dht '\x10'
  printf '\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00'
  printf '\x3F\xFF\xD9'
} >"$out/Kapak12.jpg"
# Lossless (SOF3), 8-bit, predictor 1: 64 differences of category 0.
{
  printf '\xFF\xD8'
  printf '\xFF\xC3\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00'
  dht '\x00'
  printf '\xFF\xDA\x00\x08\x01\x01\x00\x01\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xD9'
} >"$out/Kayipsiz.jpg"
# Arithmetic coding: a 16x16 grey gradient.
{
  printf 'P5\n16 16\n255\n'
  for y in $(seq 0 15); do for x in $(seq 0 15); do printf "\\x$(printf %02X $((x * 8 + y * 7)))"; done; done
} | cjpeg -arithmetic -grayscale >"$out/Aritmetik.jpg"
