#!/usr/bin/env python3
"""Writes tests/scenarios/pilot_mission_N.hx (N = 2 .. UPTO) from plans/mN.py.

Usage: scripts/pilots/build.py UPTO   (needs build/check/src/app/heliops, or HELIOPS=path)

Each pilot starts with the cash the earlier pilots earned, as the game paid them (bounties plus
reward less ammunition, read from the mission-complete account), less what its loadout costs.
Mission 1's pilot is written by hand and only read here.
"""
import json, os, runpy, subprocess, sys, tempfile, textwrap, types
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__))); from pilot import *
PRICES = {"Tiger": 35000, "Cobra": 60000, "Havoc": 100000, "Mi17": 150000}
LADDER = [5000, 7000, 10000]
def load(n):
    here = os.path.dirname(os.path.abspath(__file__))
    return types.SimpleNamespace(**runpy.run_path(os.path.join(here, "plans", f"m{n}.py")))

def render(n, cash, earned_note, debug=False):
    """The script text, and what its loadout cost; debug adds a dump after each strike."""
    m = load(n)
    objs = damageables(f"level{n}", n)
    spent = sum(PRICES.get(m.HELI[0], 0) for _ in [0]) + sum(sum(LADDER[:lv]) for lv in m.LEVELS.values())
    notes = textwrap.wrap(earned_note, 96) + textwrap.wrap(f"Loadout: {m.LOADOUT} ({spent} spent), leaving {cash - spent}.", 96)
    hdr = [f"#! --scene level{n} --seed {n}"] + [f"# {l}" for l in m.DOC] + [f"# {l}" for l in notes]
    hdr += [f"set cash int {cash - spent}"] + [f"set {k} int {v}" for k, v in m.SETS] + ["frames 2"]
    p = Pilot(hdr, Heli(m.START, speedmax=m.SPEED, lower=m.LOWER, upper=m.UPPER))
    p.debug = debug
    p.ammo = p.capacity = m.AMMO
    m.plan(p, objs)
    p.emit("expect count cub 0"); p.emit("expect active MissionCompdialog")
    if n < 10: p.emit(f"expect store Unlockedmissions {n + 1}")
    else: p.emit("expect field Plane Pause.MissionComplete true")
    return p.text(), spent

def run(text, n):
    d = tempfile.mkdtemp(); s = f"{d}/s.hx"; open(s, "w").write(text + "dump Plane\n")
    r = subprocess.run([HELIOPS, "--headless", "--data-dir", d, "--config", d+"/n.json",
                        "--scene", f"level{n}", "--seed", str(n), "--script", s], capture_output=True, text=True)
    return r

def earnings(text, n):
    r = run(text, n)
    if r.returncode != 0: raise SystemExit(f"mission {n} pilot failed: {r.stderr[-400:]}")
    d = json.loads([l for l in r.stdout.splitlines() if l.startswith("{")][-1])
    f = d["objects"][0]["fields"]
    return int(f["Pause.TotalCash"] - f["Pause.PreviousCash"]), f

if __name__ == "__main__":
    upto = int(sys.argv[1])
    repo = str(REPO / "tests/scenarios")
    e1, f = earnings(open(f"{repo}/pilot_mission_1.hx").read(), 1)
    pays = [e1]; print("mission 1 earns", e1, f["Pause.DestructionCash"], f["Pause.MissionRewardCash"], f["Pause.AmmoUsedCash"])
    for n in range(2, upto + 1):
        cum = sum(pays)
        note = "Cash: " + " + ".join(f"{x} (mission {i+1})" for i, x in enumerate(pays)) + f" = {cum}, as the game pays them."
        text, spent = render(n, cum, note)
        assert spent <= cum, (n, spent, cum)
        e, f = earnings(text, n); pays.append(e)
        print(f"mission {n}: start cash {cum - spent}, earns {e} (bounties {f['Pause.DestructionCash']}, reward {f['Pause.MissionRewardCash']}, ammo {f['Pause.AmmoUsedCash']})")
        open(f"{repo}/pilot_mission_{n}.hx", "w").write(text)
