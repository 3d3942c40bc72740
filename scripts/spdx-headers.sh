#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every file of the repository that lacks them its copyright and licence lines, in the
# file's own comment syntax, so that `reuse lint` passes. Files that cannot hold a comment
# (pictures, data, test inputs, Debian's formats) are described in .reuse/dep5 and left alone, as
# are the licence texts. A file that already names its licence is left alone: running the script
# again changes nothing.
# Usage: scripts/spdx-headers.sh [--check]   (--check: change nothing, list the files lacking them)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
check=0
[[ ${1:-} == --check ]] && check=1

# The two lines, split so that this script's own text does not read as a licence statement.
# REUSE-IgnoreStart
tag_copyright="SPDX-FileCopyright""Text"
tag_licence="SPDX-License-""Identifier"
# REUSE-IgnoreEnd
copyright="$tag_copyright: 2026 Genolys contributors"
licence="$tag_licence: GPL-3.0-or-later"

# The patterns of .reuse/dep5 (a "*" there matches across folders, as in a bash pattern).
dep5=()
while read -r -a words; do
  [[ ${words[0]:-} == Files: ]] && dep5+=("${words[@]:1}")
done <.reuse/dep5
in_dep5() {
  local p
  for p in "${dep5[@]}"; do
    # shellcheck disable=SC2053  # the pattern is meant to match as a pattern
    [[ $1 == $p ]] && return 0
  done
  return 1
}

# comment_style FILE: how a comment is written in it, or nothing when unknown.
comment_style() {
  case $1 in
    *.cpp | *.h) echo slashes ;;
    *.sh | */CMakeLists.txt | CMakeLists.txt | *.cmake | *.supp | *.desktop | .gitignore | */.gitignore \
      | *lintian-overrides) echo hash ;;
    *.xpm) echo c-block-after-first ;;
    *.svg | *.xml) echo xml ;;
    *.md) echo markdown ;;
    *.[1-9]) echo troff ;;
    *)
      # A script without an extension, started by its first line.
      if head -c 2 "$1" | grep -q '^#!'; then echo hash; fi
      ;;
  esac
}

# insert FILE LINE_NUMBER TEXT: TEXT (lines) put after line LINE_NUMBER (0: at the top). The new
# text replaces the file whole, with its mode (scripts stay executable): a script being run, this
# one included, goes on reading its old text.
insert() {
  local file=$1 after=$2 text=$3 tmp
  tmp=$(mktemp)
  { head -n "$after" "$file"; printf '%s\n' "$text"; tail -n +"$((after + 1))" "$file"; } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

# The files, listed before any is changed.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)
missing=0
unknown=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  case $file in
    LICENSE | COPYING | LICENSES/* | .reuse/*) continue ;;
  esac
  in_dep5 "$file" && continue
  [[ -e $file.license ]] && continue
  grep -q "$tag_licence:" "$file" && continue
  style=$(comment_style "$file")
  if [[ -z $style ]]; then
    echo "spdx-headers: no comment syntax known for $file: describe it in .reuse/dep5" >&2
    unknown=1
    continue
  fi
  missing=1
  if ((check)); then
    echo "$file"
    continue
  fi
  # After a first line that must stay first: a script's "#!", an XML declaration, the XPM mark.
  first=$(head -n 1 "$file")
  after=0
  case $style in
    slashes) insert "$file" 0 "// $copyright"$'\n'"// $licence"$'\n' ;;
    hash)
      [[ $first == '#!'* ]] && after=1
      insert "$file" "$after" "# $copyright"$'\n'"# $licence" ;;
    c-block-after-first) insert "$file" 1 "/* $copyright */"$'\n'"/* $licence */" ;;
    xml)
      [[ $first == '<?xml'* ]] && after=1
      insert "$file" "$after" "<!-- $copyright -->"$'\n'"<!-- $licence -->" ;;
    markdown) insert "$file" 0 "<!-- $copyright -->"$'\n'"<!-- $licence -->"$'\n' ;;
    troff) insert "$file" 0 ".\\\" $copyright"$'\n'".\\\" $licence" ;;
  esac
  echo "spdx-headers: $file"
done

((unknown)) && exit 1
((check && missing)) && exit 1
exit 0
