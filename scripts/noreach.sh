#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves that Genolys reaches nothing beyond the screen: traced with strace on Qt's offscreen
# platform, the program (started and left running its animation) and the scripted whole lesson
# (tests/reliability/tst_parcours: every window, every module to its end) must
#   - open, create or look up no file outside a short allow-list: the system's libraries, fonts and
#     locales, the C library's own files, and the toolkit's (Qt) plug-ins, translations, logging
#     rules and run-time folder;
#   - write, create, rename or delete no file at all;
#   - start no process (threads only);
#   - open no network socket (local sockets only, to the C library's name-service cache).
# A home folder holding a pupil's file and a would-be configuration of the program is set up, and
# the traces must not touch them.
# Usage: scripts/noreach.sh PROGRAM SCRIPTED_RUN
set -euo pipefail
program=$(realpath -e "$1")
parcours=$(realpath -e "$2")
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v strace >/dev/null || { echo "noreach: strace is missing (apt-get install strace)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
runtime=$work/runtime
mkdir -p "$home/Documents" "$home/.config/Genolys" "$runtime"
chmod 700 "$runtime"
echo "TACGCATTG" >"$home/Documents/sequence.txt"
echo "[General]" >"$home/.config/Genolys/Genolys.conf"
echo "[General]" >"$home/.config/Genolys.conf"

export HOME=$home XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen
unset XDG_CONFIG_DIRS XDG_DATA_HOME XDG_DATA_DIRS
# LeakSanitizer stops the process with ptrace, which strace holds already.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Each thread is traced to a file of its own, so that no call is split in two ("<unfinished ...>",
# "<... resumed>") by another thread's; the files are then joined, each line led by its thread's id.
trace() {
  local out=$1 rc=0
  shift
  strace -ff -qq -s 256 -e trace=%file,%process,%network,memfd_create -o "$out.part" "$@" >/dev/null 2>&1 || rc=$?
  local part
  for part in "$out".part.*; do
    sed "s/^/${part##*.} /" "$part"
    rm -f "$part"
  done >"$out"
  return $rc
}
# The program itself: start-up, then a few seconds of its running animation; it is then ended.
# It runs meanwhile the scripted lesson (Qt Test's crash handler, which looks for a debugger, is
# left off): the two traces are independent, and the program mostly waits for its next frame.
cd "$work"
(trace "$work/programme.trace" timeout -s TERM 3 "$program" || true) &
program_run=$!
lesson=0
QTEST_DISABLE_STACK_DUMP=1 trace "$work/parcours.trace" "$parcours" -nocrashhandler || lesson=$?
wait "$program_run"
[ "$lesson" = 0 ] || { echo "noreach: the scripted run failed"; exit 1; }

here=$(cd "$(dirname "$program")" && pwd)
here2=$(cd "$(dirname "$parcours")" && pwd)
allowed=(
  /usr/lib/ /lib/ /lib64/ /usr/lib64/ /etc/ld.so. # shared libraries
  /usr/share/fonts/ /usr/local/share/fonts /usr/share/fontconfig/ /etc/fonts/ /var/cache/fontconfig/
  "$home/.cache/fontconfig" "$home/.config/fontconfig" "$home/.fonts" "$home/.local/share/fonts" "$home/.fontconfig"
  /usr/lib/locale/ /usr/share/locale/ /usr/share/X11/ /usr/share/icons/ /usr/share/zoneinfo/ /etc/localtime
  /etc/nsswitch.conf /etc/passwd /etc/group /etc/os-release /usr/lib/os-release /etc/gnutls/ # C library, system name
  /proc/self/ /proc/sys/ /sys/devices/system/cpu/ /sys/fs/cgroup/ /dev/null /dev/urandom
  /usr/share/qt6/ /usr/lib/x86_64-linux-gnu/qt6/ "$runtime" /etc/xdg/QtProject/ "$home/.config/QtProject/" # Qt's own files
  /usr/share/qt6/translations/                                                    # Qt's French texts
  "$here/qt.conf" "$here/qt6.conf" "$here2/qt.conf" "$here2/qt6.conf" "$here/" "$here2/" # Qt's plug-in lookups
  "$src/tests/reliability/BLACKLIST" /usr/tests/ "$work/BLACKLIST"                # Qt Test's list of skipped tests
  /timeout /usr/bin/timeout /bin/timeout /usr/local/bin/timeout
)
exact=(/ /usr /usr/lib /lib /etc /proc /sys /dev /tmp "$work" /usr/lib/x86_64-linux-gnu /usr/local/share /usr/share/fonts)
# The folders above the program's, which the toolkit looks at for its plug-ins.
for d in "$here" "$here2"; do
  while [ "$d" != / ]; do
    exact+=("$d")
    d=$(dirname "$d")
  done
done

status=0
fail() {
  echo "noreach: $*"
  status=1
}

for t in "$work/programme.trace" "$work/parcours.trace"; do
  name=$(basename "$t" .trace)
  # Processes: the traced command and nothing else (timeout starts the program: one more in that trace).
  execs=$(grep -c 'execve(' "$t" || true)
  want=1
  [ "$name" = programme ] && want=2
  [ "$execs" -le "$want" ] || fail "$name: $execs programs started: $(grep 'execve(' "$t" | head -5)"
  grep -E '\b(fork|vfork)\(' "$t" | grep -v 'timeout' && fail "$name: a process was forked"
  if grep -E 'clone3?\(' "$t" | grep -v 'CLONE_THREAD' | grep -q .; then
    [ "$name" = programme ] && [ "$(grep -E 'clone3?\(' "$t" | grep -vc 'CLONE_THREAD')" -le 1 ] ||
      fail "$name: a process was started: $(grep -E 'clone3?\(' "$t" | grep -v CLONE_THREAD | head -3)"
  fi
  # Network: local sockets only, to the name-service cache.
  grep -E 'socket\(' "$t" | grep -v 'AF_UNIX' | grep -q . && fail "$name: network socket: $(grep -E 'socket\(' "$t" | grep -v AF_UNIX | head -3)"
  grep -E '\bconnect\(' "$t" | grep -vE 'sun_path="/(var/)?run/nscd/socket"' | grep -q . &&
    fail "$name: connection: $(grep -E '\bconnect\(' "$t" | grep -vE 'nscd' | head -3)"
  grep -E '\b(bind|listen|accept4?|sendto|sendmsg)\(' "$t" | grep -q . && fail "$name: socket traffic: $(grep -E '\b(bind|listen|accept|sendto|sendmsg)\(' "$t" | head -3)"
  # Writing: nothing created, written, renamed or deleted.
  grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)' "$t" | grep -v '"/dev/null"' | grep -q . &&
    fail "$name: file opened for writing: $(grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)' "$t" | head -3)"
  # (Qt makes sure its run-time folder exists: a mkdir that finds it there changes nothing.)
  grep -E '\b(mkdir(at)?|unlink(at)?|rename(at2?)?|rmdir|creat|truncate|symlink(at)?|link(at)?|chmod|fchmodat|chown)\(' "$t" |
    grep -v "mkdir(\"$runtime\", 0700) *= -1 EEXIST" | grep -q . && fail "$name: file system changed: $(grep -E '\b(mkdir|unlink|rename|rmdir|creat|truncate|symlink|chmod|chown)' "$t" | head -3)"
  # Reading: every path within the allow-list.
  count=0
  while IFS= read -r path; do
    count=$((count + 1))
    ok=0
    for a in "${allowed[@]}"; do
      [[ "$path" == "$a"* ]] && { ok=1; break; }
    done
    for a in "${exact[@]}"; do
      [[ "$path" == "$a" || "$path" == "$a/" ]] && { ok=1; break; }
    done
    [ "$path" = "$program" ] || [ "$path" = "$parcours" ] && ok=1
    # The dynamic loader trying an empty library path entry (the current, empty, folder).
    [[ "$path" != /* && "$path" =~ \.so(\.[0-9]+)*$ ]] && ok=1
    [ $ok = 1 ] || fail "$name: reached $path"
  done < <(grep -oE '^[0-9]+ +[a-z_0-9]+\((AT_FDCWD, )?"[^"]*"' "$t" | sed -E 's/.*"([^"]*)"$/\1/' | sort -u)
  grep -qE 'Documents|Genolys' "$t" && fail "$name: touched the pupil's files or a configuration: $(grep -E 'Documents|Genolys' "$t" | head -3)"
  echo "noreach: $name: $count distinct paths looked up; $(grep -c 'CLONE_THREAD' "$t" || true) threads started"
done
[ $status = 0 ] && echo "noreach: no file outside the allow-list, nothing written, no process started, no network socket"
exit $status
