#!/usr/bin/env bash
# Remakes the small image fixtures in this folder with ImageMagick (convert) and python3.
# Nothing here comes from a real photo: every picture is drawn from plain shapes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A "phone photo" 8 x 4 as stored, red in its left two columns, blue elsewhere, full-resolution
# chroma, with an Exif orientation tag of 6 (shown turned a quarter clockwise by viewers).
convert -size 8x4 xc:blue -fill red -draw 'rectangle 0,0 1,3' -sampling-factor 1x1 \
    -quality 95 -strip "$tmp/upright.jpg"
python3 - "$tmp/upright.jpg" orientation-6.jpg <<'PY'
import struct, sys
src = open(sys.argv[1], 'rb').read()
# Exif APP1: a big-endian TIFF header and IFD0 with one entry, Orientation (0x0112) = 6.
tiff = b'MM\x00\x2a' + struct.pack('>I', 8) + struct.pack('>H', 1) \
    + struct.pack('>HHIHH', 0x0112, 3, 1, 6, 0) + struct.pack('>I', 0)
payload = b'Exif\x00\x00' + tiff
app1 = b'\xff\xe1' + struct.pack('>H', len(payload) + 2) + payload
open(sys.argv[2], 'wb').write(src[:2] + app1 + src[2:])
PY

# The same picture with two stray bytes before its quantisation table's marker: every viewer
# opens it, libjpeg warns "extraneous bytes before marker".
python3 - "$tmp/upright.jpg" stray-bytes.jpg upright.jpg <<'PY'
import sys
src = open(sys.argv[1], 'rb').read()
at = src.index(b'\xff\xdb')
open(sys.argv[2], 'wb').write(src[:at] + b'\x12\x34' + src[at:])
open(sys.argv[3], 'wb').write(src)
PY

# A print-shop CMYK JPEG: ImageMagick stores CMYK as Adobe YCCK (transform 2) with the
# channels inverted. cmyk-as-rgb.png is ImageMagick's own conversion of it to RGB.
convert -size 16x8 gradient:'#c03010-#20a0f0' -colorspace CMYK -sampling-factor 1x1 \
    -quality 95 -strip cmyk.jpg
convert cmyk.jpg -colorspace sRGB -strip cmyk-as-rgb.png
