#!/usr/bin/env bash
# Each folder of src/ includes only from itself and the folders below it, and src/raster
# includes no Qt header. Prints every include that breaks this; fails when there is one.
set -u
src="$1"
declare -A below=(
  [raster]="raster"
  [core]="raster core"
  [picture]="raster core picture"
  [tools]="raster core picture tools"
  [codec]="raster core picture codec"
  [history]="raster core picture codec history"
  [model]="raster core picture tools codec history model"
  [ui]="raster core picture tools codec history model ui"
  [app]="raster core picture tools codec history model ui app"
)
bad=0
for dir in "${!below[@]}"; do
  [ -d "$src/$dir" ] || continue
  while IFS= read -r line; do
    file="${line%%:*}"
    inc=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    if [[ " ${below[$dir]} " != *" $inc "* ]]; then
      echo "$file includes $inc/, which is above $dir/"
      bad=1
    fi
  done < <(grep -HE '^#include "[^/"]+/' "$src/$dir"/*.h "$src/$dir"/*.cpp 2>/dev/null)
done
if grep -HE '^#include <Q' "$src"/raster/*.h "$src"/raster/*.cpp 2>/dev/null; then
  echo "src/raster includes Qt"
  bad=1
fi
exit $bad
