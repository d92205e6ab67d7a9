#!/usr/bin/env bash
# Writes a demo folder for VIZMOR: PCX pictures of all four kinds, a few ANSI art files, one
# file of each other listed kind (GIF, TIF, BMP, WPG, LBM, TGA, EPS) and a subfolder.
#   make_demo FOLDER
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: make_demo FOLDER" >&2; exit 2; }
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
folder=$1
mkdir -p "$folder/more"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python=/usr/bin/python3
convert=/usr/bin/convert

# The pictures themselves: drawn by Pillow, then written by Pillow, netpbm and ImageMagick.
"$python" "$here/demo_pictures.py" "$work"
"$python" "$here/demo_ansi.py" "$folder"

cp "$work/sunset.pcx" "$folder/SUNSET.PCX"                   # 24-bit true colour
cp "$work/sunset8.pcx" "$folder/SUNSET8.PCX"                 # 256 colours
ppmtopcx -planes 4 "$work/sunset16.ppm" > "$folder/SUNSET16.PCX" 2>/dev/null  # 16 colours, 4 planes
cp "$work/sunset1.pcx" "$folder/SUNSETBW.PCX"                # black and white
cp "$work/tiles8.pcx" "$folder/TILES.PCX"
cp "$work/tiles.pcx" "$folder/more/TILES24.PCX"
cp "$work/big.pcx" "$folder/BIG.PCX"                         # larger than the screen: pan it
cp "$work/sunset.pcx" "$folder/Sunset Long Name.pcx"         # a host name that is no 8.3 name

"$convert" "$work/sunset.ppm" -colors 64 "$folder/SUNSET.GIF"
"$convert" "$work/sunset.ppm" "$folder/SUNSET.TIF"
ppmtobmp -bpp 24 "$work/sunset.ppm" > "$folder/SUNSET.BMP" 2>/dev/null
ppmtoilbm -24force "$work/sunset.ppm" > "$folder/SUNSET.LBM" 2>/dev/null
"$convert" "$work/sunset.ppm" "$folder/SUNSET.TGA"
if ! "$convert" "$work/sunset.ppm" "eps2:$folder/SUNSET.EPS" 2>/dev/null; then
  pnmtops -noturn "$work/sunset.ppm" > "$folder/SUNSET.EPS" 2>/dev/null
fi
cp "$work/sunset.wpg" "$folder/SUNSET.WPG"
cp "$folder/SUNSET.GIF" "$folder/more/"
echo "demo folder written: $folder"
