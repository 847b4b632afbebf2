#!/usr/bin/env bash
# Checks that every include of src/ keeps the layer order of src/layers.txt: a folder includes only itself, the
# folders it builds on and what lies beneath them. Names each file and include that break it; exits 1 if any do.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

declare -A builds_on visible
order=()
while IFS= read -r line; do
  [[ $line =~ ^[a-z] ]] || continue
  layer=${line%%:*}; layer=${layer// /}
  below=""; [[ $line == *:* ]] && below=${line#*:}
  builds_on[$layer]=$below
  order+=("$layer")
done < "$src/layers.txt"

# What each folder may see: itself, engine, and the closure of what it builds on (lines come bottom up).
for layer in "${order[@]}"; do
  seen=" $layer engine "
  for dep in ${builds_on[$layer]}; do
    [ -n "${visible[$dep]+x}" ] || { echo "src/layers.txt: $layer builds on '$dep', which is not listed above it" >&2; exit 1; }
    seen+="${visible[$dep]} "
  done
  visible[$layer]=" $(tr ' ' '\n' <<< "$seen" | sed '/^$/d' | sort -u | tr '\n' ' ')"
done
visible[engine]=" engine "

faults=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [ -z "${visible[$folder]+x}" ]; then
    echo "src/$folder: a folder missing from src/layers.txt"; faults=$((faults + 1)); continue
  fi
  while IFS=: read -r file line text; do
    [[ $text =~ include[[:space:]]*\"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    top=${target%%/*}
    [ "$top" = "$target" ] && continue  # a header beside the file
    [ -d "$src/$top" ] || continue       # not one of ours
    if [[ ${visible[$folder]} != *" $top "* ]]; then
      echo "src/${file#"$src"/}:$line: includes \"$target\", but $folder may include only:${visible[$folder]% }"
      faults=$((faults + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" --include='*.h' --include='*.cpp' || true)
done
if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the layer order of src/layers.txt" >&2
  exit 1
fi
