#!/usr/bin/env bash
# Makes the game's fonts in content/fonts/ from Debian's font packages, cut down to the characters the game needs:
#   DejaVu Sans and DejaVu Sans Bold (fonts-dejavu-core): Latin, Greek, Cyrillic, punctuation and symbols;
#   Noto Sans CJK Regular and Bold (fonts-noto-cjk, the Japanese face of the collection): kana, CJK punctuation,
#   full-width forms, the first level of the Chinese (GB 2312) and Japanese (JIS X 0208) character sets, and every
#   character of the translations; the bold one goes with DejaVu Sans Bold, so kana and Latin letters match.
# Needs python3-fonttools (`tools/install-deps.sh --content`). Run from anywhere; rerun after adding translations.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/fonts"
python=/usr/bin/python3
dejavu=/usr/share/fonts/truetype/dejavu
noto=/usr/share/fonts/opentype/noto
for f in "$dejavu/DejaVuSans.ttf" "$dejavu/DejaVuSans-Bold.ttf" "$noto/NotoSansCJK-Regular.ttc" "$noto/NotoSansCJK-Bold.ttc"; do
  [ -f "$f" ] || { echo "error: $f is missing (install fonts-dejavu-core and fonts-noto-cjk)" >&2; exit 1; }
done
"$python" -c 'import fontTools' 2>/dev/null || { echo "error: python3-fonttools is missing" >&2; exit 1; }

mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

latin="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF"
latin+=",U+2100-215F,U+2190-21FF,U+2212,U+2460-24FF,U+25A0-25FF,U+2600-26FF,U+2713-2718,U+FFFD"
for face in DejaVuSans DejaVuSans-Bold; do
  "$python" -m fontTools.subset "$dejavu/$face.ttf" --unicodes="$latin" --layout-features='*' --no-hinting \
    --output-file="$out/$face.ttf"
done

# The CJK character list: fixed sets from the standard library's codecs, plus whatever the translations use.
"$python" - "$root/content/translations" > "$tmp/cjk.txt" <<'PY'
import glob, json, os, sys
chars = set()
def block(lo, hi):
    chars.update(chr(c) for c in range(lo, hi + 1))
block(0x3000, 0x30FF)   # CJK punctuation, hiragana, katakana
block(0x31F0, 0x31FF)   # katakana extensions
block(0xFF00, 0xFFEF)   # full-width and half-width forms
for lead in range(0xB0, 0xD8):          # GB 2312 level 1 (rows 16-55)
    for trail in range(0xA1, 0xFF):
        try: chars.add(bytes([lead, trail]).decode("gb2312"))
        except UnicodeDecodeError: pass
for lead in range(0xB0, 0xD0):          # JIS X 0208 level 1 (rows 16-47)
    for trail in range(0xA1, 0xFF):
        try: chars.add(bytes([lead, trail]).decode("euc_jp"))
        except UnicodeDecodeError: pass
for path in glob.glob(os.path.join(sys.argv[1], "*.json")):
    with open(path, encoding="utf-8") as f:
        for text in json.load(f).get("texts", {}).values():
            chars.update(c for c in text if ord(c) >= 0x2E80)
sys.stdout.write("".join(sorted(c for c in chars if len(c) == 1)))
PY
# Face 0 of each collection is the Japanese one; it holds the Chinese characters of the sets above as well.
for weight in Regular Bold; do
  "$python" -m fontTools.subset "$noto/NotoSansCJK-$weight.ttc" --font-number=0 --text-file="$tmp/cjk.txt" \
    --unicodes="U+0020" --layout-features='*' --no-hinting --desubroutinize \
    --output-file="$out/NotoSansCJK-$weight-subset.otf"
done
ls -l "$out"
