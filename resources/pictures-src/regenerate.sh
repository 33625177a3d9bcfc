#!/usr/bin/env bash
# Draws every interface picture again from make_pictures.py into ../pictures/, and the preview of the
# assembled panel into ../pictures-preview/. The build needs none of this: the PNGs are committed.
#
#   regenerate.sh           write the pictures and the preview
#   regenerate.sh --check   draw them into a temporary folder and compare them, pixel for pixel,
#                           with the committed ones; exits non-zero on any difference
#
# Tools (Debian packages): python3-cairo, optipng, fonts-inter.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

bash "$repo/scripts/install-dependencies.sh" python3-cairo optipng fonts-inter fontconfig

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_pictures.py" "$work/pictures" "$work/preview.png"

# Smaller files for the same pixels; no reductions, so every picture keeps 8 bits per channel and
# its alpha channel or lack of one.
for picture in "$work"/pictures/*.png "$work/preview.png"; do
    optipng -quiet -o2 -nx -strip all "$picture"
done

if [[ "${1:-}" == "--check" ]]; then
    /usr/bin/python3 "$here/make_pictures.py" --compare "$work/pictures" "$repo/resources/pictures"
    exit
fi

mkdir -p "$repo/resources/pictures" "$repo/resources/pictures-preview"
rm -f "$repo"/resources/pictures/*.png
cp "$work"/pictures/*.png "$repo/resources/pictures/"
cp "$work/preview.png" "$repo/resources/pictures-preview/panel-preview.png"
