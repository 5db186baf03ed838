#!/usr/bin/env bash
# Measures what docs/performance.md states and writes it: the benchmarks (bench/), the scene renders
# on two pinned cores on the software renderer, and the bare SDL2 + GL program (bench/gl_baseline)
# drawing the same triangles on the same cores, all in one run. Every figure is the min / median of
# three runs with its ratio to its goal (and, for renders, to the bare program).
#
#   scripts/perf_report.sh            # builds build/perf (Release), measures, writes docs/performance.md
#
# PERF_BUILD (build folder), PERF_CORES (two cores for taskset, default 2,3), PERF_DOC (the file to write),
# PERF_FRAMES (timed render frames, default 300) change the defaults.
# Exit status: 0 every goal met; 1 a goal missed (the report says which); 2 something could not be
# measured (nothing is written then).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${PERF_BUILD:-build/perf}
CORES=${PERF_CORES:-2,3}
DOC=${PERF_DOC:-docs/performance.md}
FRAMES=${PERF_FRAMES:-300}
REPS=3
SCENES=(level10 Battle CampaignMissions Sortie12)
SIZES=(1280x720 1920x1080)

fail() {
  echo "perf_report: $*" >&2
  exit 2
}
for tool in cmake ninja python3 taskset git; do command -v "$tool" >/dev/null || fail "needs $tool"; done
[ -x /usr/bin/time ] || fail "needs /usr/bin/time (Debian package time)"
[ "$(echo "$CORES" | tr ',' '\n' | wc -l)" -eq 2 ] || fail "PERF_CORES must name two cores, like 2,3"

echo "perf_report: building $BUILD" >&2
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || fail "cmake failed"
cmake --build "$BUILD" -j 4 --target heliops heliops_bench gl_baseline >/dev/null || fail "the build failed"
game=$BUILD/src/app/heliops
bench=$BUILD/bench/heliops_bench
base=$BUILD/bench/gl_baseline
for b in "$game" "$bench" "$base"; do [ -x "$b" ] || fail "$b was not built"; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "date $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src bench scripts 2>/dev/null || echo ' (with uncommitted changes)')"
  echo "cores $(nproc)"
  echo "cpu $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "load_before $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$work/machine"

echo "perf_report: benchmarks, $REPS repetitions" >&2
"$bench" --benchmark_repetitions=$REPS --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null ||
  fail "heliops_bench failed"

# One render: the game's --bench-frames line or the baseline's, and the peak resident size.
render() {  # out-file program args...
  local out=$1
  shift
  LP_NUM_THREADS=2 /usr/bin/time -f 'rss_kb %M' -o "$work/rss" taskset -c "$CORES" "$@" >"$work/run" 2>"$work/err" ||
    fail "a render failed: $* ($(tail -1 "$work/err"))"
  { grep -E '^(bench-frames|gl-baseline) ' "$work/run" || fail "no timing from: $*"; } | tail -1 >>"$out"
  cat "$work/rss" >>"$out"
}
for size in "${SIZES[@]}"; do
  w=${size%x*} h=${size#*x}
  echo "{\"video\": {\"width\": $w, \"height\": $h}}" >"$work/video-$size.json"
  for scene in "${SCENES[@]}"; do
    for rep in $(seq $REPS); do
      echo "perf_report: $scene at $size, run $rep" >&2
      data=$(mktemp -d -p "$work")
      render "$work/render-$scene-$size-$rep" "$game" --headless --data-dir "$data" --config "$work/video-$size.json" \
        --scene "$scene" --script "bench/render/$scene.hx" --bench-frames "$FRAMES"
      tris=$(grep -oE '[0-9]+ triangles a frame' "$work/render-$scene-$size-$rep" | grep -oE '^[0-9]+') ||
        fail "no triangle count from $scene"
      render "$work/render-$scene-$size-$rep" "$base" --triangles "$tris" --width "$w" --height "$h" --frames "$FRAMES"
    done
  done
done
echo "load_after $(cut -d' ' -f1-3 /proc/loadavg)" >>"$work/machine"

python3 - "$work" "$DOC" "$CORES" "$FRAMES" "${SCENES[*]}" "${SIZES[*]}" <<'PY'
import json, re, statistics, sys

work, doc, cores, frames, scenes, sizes = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5].split(), sys.argv[6].split()
REPS = 3

def die(msg):
    print("perf_report: " + msg, file=sys.stderr)
    sys.exit(2)

machine = {}
for line in open(f"{work}/machine"):
    k, _, v = line.strip().partition(" ")
    machine[k] = v

# --- benchmarks: every repetition's figure, by name ---------------------------------------------
data = json.load(open(f"{work}/bench.json"))
runs = {}
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"] if "run_name" in b else b["name"]
    name = re.sub(r"/min_time:[0-9.]+", "", name)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    runs.setdefault(name, []).append({"us": b["real_time"] * scale, **{k: v for k, v in b.items() if isinstance(v, (int, float))}})
if not runs:
    die("the benchmarks gave no figures")

def fig(name, key="us"):
    if name not in runs or len(runs[name]) < REPS:
        die(f"{name}: fewer than {REPS} repetitions measured")
    vals = [r[key] for r in runs[name]]
    if any(v != v or v <= 0 for v in vals):
        die(f"{name}: a figure that is not a positive number")
    return min(vals), statistics.median(vals)

missed = []

def verdict(what, value, goal, at_most=True):
    ok = value <= goal if at_most else value >= goal
    if not ok:
        missed.append(what)
    return "met" if ok else "**not met**"

def num(v):
    return f"{v:.3g}" if v < 100 else f"{v:.0f}"

def ratio(v):
    return f"{v:.2f}" if v >= 0.1 else f"{v:.1g}"

# (benchmark, what, unit shown, factor from microseconds, goal in that unit or None, at most?)
GOALS = [
    ("Engine and store", [
        ("BM_Dispatch10k", "one frame of 10,000 components' per-frame, late and physics callbacks", "ms", 1e-3, 0.3, True),
        ("BM_Invoke10k", "10,000 delayed invocations scheduled and fired", "ms", 1e-3, 10, True),
        ("BM_GetComponentExact", "component lookup by exact class", "ns", 1e3, None, True),
        ("BM_GetComponentByBase", "component lookup by base class", "ns", 1e3, None, True),
        ("BM_GetComponentMissing", "component lookup, class absent", "ns", 1e3, None, True),
        ("BM_FindGameObjectsWithTag500", "all objects with a tag among 500", "us", 1, None, True),
        ("BM_FindWithTagMissing500", "first object with a tag none has", "us", 1, None, True),
        ("BM_FindGameObjectsWithTagAfterMove500", "the same after a re-parenting", "us", 1, None, True),
        ("BM_StoreGetInt", "progress store read", "ns", 1e3, 10, True),
        ("BM_StoreGetIntMissing", "progress store read, key missing", "ns", 1e3, 10, True),
        ("BM_StoreSetInt", "progress store write", "ns", 1e3, 10, True),
        ("BM_StoreFlush100DirtyKeys", "flush of 100 dirty keys", "ms", 1e-3, 5, True),
        ("BM_StoreFlush10kDirtyKeys", "flush of 10,000 dirty keys", "ms", 1e-3, 3, True),
    ]),
    ("Physics", [
        ("BM_PhysicsStep300Bodies50Projectiles", "a 0.02 s step of 300 bodies, 50 fast projectiles", "us", 1, None, True),
        ("BM_PhysicsRaycastUnlimited", "a ray of unlimited length through a town", "us", 1, None, True),
        ("BM_HeightfieldGroundProbe/48", "heightfield ground probe, 48-cell grid", "us", 1, 0.2, True),
        ("BM_HeightfieldGroundProbe/384", "heightfield ground probe, 384-cell grid", "us", 1, 0.2, True),
        ("BM_HeightfieldSightRay350/48", "heightfield 350 m sight ray, 48-cell grid", "us", 1, 0.2, True),
        ("BM_HeightfieldSightRay350/384", "heightfield 350 m sight ray, 384-cell grid", "us", 1, 0.2, True),
    ]),
    ("Scenes (one 1/60 s frame, physics included, unless a load)", [
        ("BM_Level1FightFrame", "helicopter fight frame: level1, four turrets firing, ~50 shots in flight", "ms", 1e-3, 0.04, True),
        ("BM_Level1Projectiles/500", "the same with 500 rockets in flight", "ms", 1e-3, 0.17, True),
        ("BM_BattleFightFrame", "battle fight frame: 30 enemies attacking the commando and squad", "ms", 1e-3, 0.08, True),
        ("BM_CampaignFightFrame", "campaign fight frame: 16 soldiers awake, 13 attacking", "ms", 1e-3, 0.05, True),
        ("BM_ShooterBattleFrame", "shooter kit battle frame", "ms", 1e-3, 0.15, True),
        ("BM_SortieDogfightFrame", "Sortie12 late-wave frame", "ms", 1e-3, 0.17, True),
        ("BM_Level1Load", "level1 load", "ms", 1e-3, 20, True),
        ("BM_BattleLoad", "Battle load and first frame", "ms", 1e-3, 5, True),
        ("BM_CampaignLoad", "CampaignMissions load and first frame", "ms", 1e-3, 5, True),
    ] + [(f"BM_MissionLoad/{n}", f"level{n} load and first frame", "ms", 1e-3, 50, True) for n in range(1, 11)]
      + [(f"BM_HangarSceneLoad/{n}", f"\"{n}\" load and first frame", "ms", 1e-3, 20, True)
         for n in ("mainmenu", "loadingScene", "storeScene2", "upgradescene", "Missions")]
      + [(f"BM_SortieLoad/{n}", f"Sortie{n} load and first frame", "ms", 1e-3, None, True) for n in (1, 12)]),
]

out = []
w = out.append
w("# Performance\n")
w("Written by `scripts/perf_report.sh`, which measured every figure below in one run; edit the script, not")
w("this file. Each figure is the min / median of three runs. A ratio is the median over its goal (or over")
w("the bare program's median), so at most 1 (at least 1 for a \"≥\" goal) is met.\n")
w("| run | |\n|---|---|")
w(f"| date | {machine['date']} |")
w(f"| commit | {machine['commit']} |")
w(f"| machine | {machine['cores']} cores ({machine['cpu']}), load average {machine['load_before']} before, {machine['load_after']} after |")
w(f"| build | Release (-O3), Google Benchmark, `--benchmark_repetitions=3` |")
w(f"| renders | Mesa llvmpipe, `LP_NUM_THREADS=2 taskset -c {cores}`, {frames} timed frames after the script in `bench/render/` |\n")

summary = []
for title, rows in GOALS:
    w(f"## {title}\n")
    w("| what | benchmark | goal | min / median | ratio to goal | |\n|---|---|---|---|---|---|")
    for name, what, unit, k, goal, at_most in rows:
        lo, med = fig(name)
        lo, med = lo * k, med * k
        if goal is None:
            w(f"| {what} | `{name}` | — | {num(lo)} / {num(med)} {unit} | — | |")
            continue
        v = verdict(f"{name} ({what})", med, goal, at_most)
        w(f"| {what} | `{name}` | {'≤' if at_most else '≥'} {num(goal)} {unit} | {num(lo)} / {num(med)} {unit} | {ratio(med / goal)} | {v} |")
        summary.append((name, v))
    w("")

listed = {name for _, rows in GOALS for name, *_ in rows}
others = sorted(n for n in runs if n not in listed and not n.startswith("BM_MissionIdle/"))
if others:
    w("## Other benchmarks\n")
    w("| benchmark | min / median |\n|---|---|")
    for name in others:
        lo, med = fig(name)
        w(f"| `{name}` | {num(lo)} / {num(med)} us |")
    w("")

w("## Idle helicopter missions, headless\n")
w("Each mission left alone, its first minute over and over (`BM_MissionIdle/N`): simulated time over wall time.\n")
w("| mission | goal | min / median | ratio to goal | |\n|---|---|---|---|---|")
for n in range(1, 11):
    lo, med = fig(f"BM_MissionIdle/{n}", "x_real_time")
    v = verdict(f"level{n} idle", med, 1500, at_most=False)
    w(f"| level{n} | ≥ 1500 × | {lo:.0f} / {med:.0f} × | {ratio(med / 1500)} | {v} |")
    summary.append((f"BM_MissionIdle/{n}", v))
w("")

# --- renders -----------------------------------------------------------------------------------
line_game = re.compile(r"mean ([0-9.]+) ms, p99 ([0-9.]+) ms, .* ([0-9]+) draws a frame, ([0-9]+) triangles a frame")
line_base = re.compile(r"mean ([0-9.]+) ms, p99 ([0-9.]+) ms, ([0-9]+) triangles a frame")
renders = {}
for size in sizes:
    for scene in scenes:
        reps = []
        for rep in range(1, REPS + 1):
            lines = open(f"{work}/render-{scene}-{size}-{rep}").read().split("\n")
            if len(lines) < 4:
                die(f"{scene} at {size}: incomplete render output")
            g, grss, b, brss = lines[0], lines[1], lines[2], lines[3]
            mg, mb = line_game.search(g), line_base.search(b)
            if not mg or not mb or not grss.startswith("rss_kb ") or not brss.startswith("rss_kb "):
                die(f"{scene} at {size}: cannot read the render figures")
            reps.append({"mean": float(mg[1]), "p99": float(mg[2]), "draws": int(mg[3]), "tris": int(mg[4]),
                         "bmean": float(mb[1]), "bp99": float(mb[2]), "btris": int(mb[3]),
                         "rss": int(grss.split()[1]) / 1024, "brss": int(brss.split()[1]) / 1024})
        renders[(scene, size)] = reps

def mm(reps, key):
    vals = [r[key] for r in reps]
    return min(vals), statistics.median(vals)

w("## Renders on two cores (software renderer) beside the bare program\n")
w("The game: `heliops --headless --scene S --script bench/render/S.hx --bench-frames N` (the resolution from")
w("`--config`). The bare program: `bench/gl_baseline --triangles T` with the game's own triangle count T,")
w("right after it on the same cores. Goals: 1280 × 720 mean ≤ 10 ms and 99th percentile ≤ 16.7 ms,")
w("1920 × 1080 mean ≤ 16.7 ms, each mean ≤ 1.15 × the bare program's. Where the bare program itself takes")
w("longer than an absolute goal (the software floor), the ratio is the goal that counts and the row says so.\n")
w("| scene | size | triangles, draws | mean min / median | p99 min / median | bare mean min / median | ratio to bare | mean goal | |")
w("|---|---|---|---|---|---|---|---|---|")
for size in sizes:
    big = size != "1280x720"
    for scene in scenes:
        reps = renders[(scene, size)]
        m, p, bm = mm(reps, "mean"), mm(reps, "p99"), mm(reps, "bmean")
        ratio = statistics.median([r["mean"] / r["bmean"] for r in reps])
        goal = 16.7 if big else 10.0
        notes = []
        ok_ratio = ratio <= 1.15
        floor = bm[1] > goal
        if floor:
            notes.append(f"software floor: the bare program takes {bm[1]:.2f} ms, over the {goal} ms goal")
            ok_abs = True
        else:
            ok_abs = m[1] <= goal and (big or p[1] <= 16.7)
        what = f"{scene} {size}"
        if not ok_ratio:
            missed.append(f"{what}: {ratio:.2f} × the bare program (goal ≤ 1.15)")
        if not ok_abs:
            missed.append(f"{what}: mean {m[1]:.2f} ms" + ("" if big else f", p99 {p[1]:.2f} ms") + " over the goal")
        v = "met" if ok_ratio and ok_abs else "**not met**"
        summary.append((what, v))
        tris = statistics.median([r["tris"] for r in reps])
        draws = statistics.median([r["draws"] for r in reps])
        pgoal = "" if big else ", p99 ≤ 16.7"
        w(f"| {scene} | {size.replace('x', ' × ')} | {tris:.0f}, {draws:.0f} | {m[0]:.2f} / {m[1]:.2f} ms | {p[0]:.2f} / {p[1]:.2f} ms | "
          f"{bm[0]:.2f} / {bm[1]:.2f} ms | {ratio:.2f} | ≤ {goal}{pgoal} ms | {v}{'; ' + '; '.join(notes) if notes else ''} |")
w("")

w("## Desktop memory beside the bare program\n")
w("Peak resident size (`/usr/bin/time`) of the same runs; the goal is that the game adds at most 24 MB.\n")
w("| size | game min / median | bare min / median | added (median of the scenes' medians) | goal | |\n|---|---|---|---|---|---|")
for size in sizes:
    allreps = [r for scene in scenes for r in renders[(scene, size)]]
    g, b = mm(allreps, "rss"), mm(allreps, "brss")
    added = statistics.median([statistics.median([r["rss"] - r["brss"] for r in renders[(s, size)]]) for s in scenes])
    v = verdict(f"memory at {size}: adds {added:.0f} MB", added, 24)
    summary.append((f"memory {size}", v))
    w(f"| {size.replace('x', ' × ')} | {g[0]:.0f} / {g[1]:.0f} MB | {b[0]:.0f} / {b[1]:.0f} MB | {added:.0f} MB | ≤ 24 MB | {v} |")
w("")

if missed:
    w("## Goals not met in this run\n")
    for m in missed:
        w(f"- {m}")
    w("")

open(doc, "w").write("\n".join(out))
met = sum(1 for _, v in summary if v == "met")
print(f"perf_report: {met} of {len(summary)} goals met; wrote {doc}")
for m in missed:
    print(f"  not met: {m}")
sys.exit(1 if missed else 0)
PY
