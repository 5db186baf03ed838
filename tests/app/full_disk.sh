#!/usr/bin/env bash
# A real full disk: a small tmpfs, in a mount namespace of its own, that is full when a saved game
# starts and fills up during a run. Every saved value must survive, and the player must be told.
# Usage: full_disk.sh HELIOPS. Exits 77 (skipped) where no tmpfs can be mounted.
set -uo pipefail
heliops=$(realpath "$1")
if [ -z "${FULL_DISK_INSIDE:-}" ]; then
  unshare -rm true 2>/dev/null || { echo "full_disk: cannot make a mount namespace here; skipped"; exit 77; }
  FULL_DISK_INSIDE=1 exec unshare -rm bash "$0" "$@"
fi
mnt=$(mktemp -d)
out=$(mktemp -d)  # off the small disk: what the game says must reach it
trap 'umount "$mnt"; rm -rf "$mnt" "$out"' EXIT
mount -t tmpfs -o size=512k tmpfs "$mnt" || { echo "full_disk: cannot mount a tmpfs; skipped"; exit 77; }
data=$mnt/data
fail() {
  echo "full_disk: FAILED: $*" >&2
  exit 1
}
run() { "$heliops" --headless --data-dir "$data" --config "$out/none.json" --script - 2>"$out/err"; }
fill() { dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null || true; }

# A saved game, after a normal quit: no -wal or -shm beside it.
printf 'set cash int 50827\nset tigerstat int 1\nframes 2\n' | run || fail "the first run: $(cat "$out/err")"
[ -e "$data/progress.db-shm" ] && fail "a -shm is left after a normal quit"

# Full at start: the file stays, its values are read, the run says it cannot save and ends non-zero.
fill
printf 'frames 2\nexpect store cash 50827\nexpect store tigerstat 1\nset cash int 15827\nframes 2\n' | run
rc=$?
[ "$rc" -eq 4 ] || fail "a run on a full disk exited $rc, not 4: $(cat "$out/err")"
grep -q "progress store: .*not saved" "$out/err" || fail "nothing said about saving: $(cat "$out/err")"
ls "$data" | grep -q 'progress.db.bad-' && fail "the saved game was moved aside"

# Room again: the save is there as it was.
rm -f "$mnt/filler"
printf 'frames 2\nexpect store cash 50827\nexpect store tigerstat 1\n' | run || fail "after freeing: $(cat "$out/err")"

# The disk fills during a run and is freed later: the failure is said once, then that it works;
# the run is stopped with SIGTERM (a normal quit) once it says so.
{
  echo "frames 2"
  for i in $(seq 1 100000); do printf 'set tick int %d\nframes 300\n' "$i"; done
} >"$out/long.hx"
"$heliops" --headless --data-dir "$data" --config "$out/none.json" --script "$out/long.hx" 2>"$out/err" &
pid=$!
# Waits up to 20 s for a line on the run's standard error.
said() {
  for _ in $(seq 1 400); do
    grep -q "$1" "$out/err" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
sleep 1.2
fill
said "cannot save to" || fail "a save on the full disk was not said: $(cat "$out/err")"
sleep 1.5
rm -f "$mnt/filler"
said "saving works again" || fail "not said that saving works again: $(cat "$out/err")"
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 143 ] || fail "the stopped run exited $rc, not 143: $(cat "$out/err")"
[ "$(grep -c 'cannot save to' "$out/err")" -eq 1 ] || fail "the failed saves were not said once: $(cat "$out/err")"
printf 'frames 2\nexpect store tigerstat 1\nexpect store cash 50827\n' | run || fail "after the run: $(cat "$out/err")"
grep -q "progress saved" "$data/heliops.log" || fail "the quit line does not say the progress was saved"
echo "full_disk: every saved value kept, every failure told"
