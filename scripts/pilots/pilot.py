"""The scripted pilots' flying: a plan of steps becomes an automation script.

The helicopter is simulated frame by frame the way the flight controller moves it (forward
button, heading and pitch from the named axes, the height band), so turns and stops can be
written as "turn to that point" or "fly until 400 units from it". Missile locks are predicted
the way the launcher picks them, and written into the script as comments.
"""
import math
import sys
DT = 1/60
class Heli:
    def __init__(s, pos, heading=0.0, speedmax=62, lower=10, upper=120):
        s.x, s.y, s.z = pos; s.rx = 0.0; s.ry = heading; s.v = 20 + (speedmax-20)*3*DT
        s.lower, s.upper = lower, upper; s.vert = 0.0
    def frame(s, fwd, hx_=0.0):
        if s.y <= s.lower: s.y = s.lower + 0.1
        elif s.y >= s.upper: s.y = s.upper - 0.1
        s.rx += (30*s.vert - s.rx) * DT
        if hx_: s.ry += 80*hx_*DT
        if fwd:
            s.rx += 2*DT
            a, b = math.radians(s.rx), math.radians(s.ry)
            s.x += math.sin(b)*math.cos(a)*s.v*DT; s.y -= math.sin(a)*s.v*DT; s.z += math.cos(b)*math.cos(a)*s.v*DT
    def bearing(s, p):
        return math.degrees(math.atan2(p[0]-s.x, p[2]-s.z))
    def dist(s, p):
        return math.dist((s.x, s.y, s.z), p)

class Pilot:
    def __init__(s, header, heli, fwd_xy=(113, 606), missile_xy=(961, 612)):
        s.out = list(header); s.h = heli; s.fwd = False; s.fxy = fwd_xy; s.mxy = missile_xy; s.t = 0.0
    def emit(s, line): s.out.append(line)
    def frames(s, n, turn=0.0):
        for _ in range(n): s.h.frame(s.fwd, turn)
        s.t += n*DT
        s.emit(f"frames {n}")
    def forward(s, on):
        if on != s.fwd:
            s.emit(f"touch 0 {s.fxy[0]} {s.fxy[1]}" if on else "lift 0"); s.fwd = on
    def fly(s, seconds): s.forward(True); s.frames(round(seconds/DT)); s.forward(False)
    def fly_until(s, p, d):
        """Forward until within d (ground distance) of p."""
        s.forward(True); n = 0
        while math.dist((s.h.x, s.h.z), (p[0], p[2])) > d and n < 60*120:
            s.h.frame(True); n += 1
        s.t += n*DT; s.emit(f"frames {n}"); s.forward(False)
    def turn_to(s, p, rate=0.5):
        err = (s.h.bearing(p) - s.h.ry + 180) % 360 - 180
        n = round(abs(err) / (80*rate*DT))
        if n == 0: return
        x = rate if err > 0 else -rate
        s.emit(f"axis Horizontal {x}")
        for _ in range(n): s.h.frame(s.fwd, x)
        s.t += n*DT; s.emit(f"frames {n}"); s.emit("axis Horizontal 0")
    def pitch(s, v): s.h.vert = v; s.emit(f"axis Vertical {v}")
    def missile(s, k=1, gap=0.6):
        for i in range(k):
            if s.ammo > 0: s.ammo -= 1
            elif not getattr(s, "reloading", False): s.reloading = True
            s.emit(f"touch 1 {s.mxy[0]} {s.mxy[1]}"); s.frames(1); s.emit("lift 1")
            if i < k-1 or gap: s.frames(round(gap/DT) - 1)
    def wait(s, seconds): s.frames(round(seconds/DT))
    def comment(s, c): s.emit("# " + c)
    def text(s): return "\n".join(s.out) + "\n"

import json, os, subprocess, tempfile
from pathlib import Path
REPO = Path(__file__).resolve().parents[2]
HELIOPS = os.environ.get("HELIOPS", str(REPO / "build/check/src/app/heliops"))
def damageables(scene, seed):
    d = tempfile.mkdtemp()
    s = f"{d}/s.hx"; open(s, "w").write("frames 2\ndump\n")
    out = subprocess.run([HELIOPS, "--headless", "--data-dir", d, "--config", d+"/n.json",
                          "--scene", scene, "--seed", str(seed), "--script", s], capture_output=True, text=True).stdout
    js = json.loads([l for l in out.splitlines() if l.startswith("{")][-1])
    res = []
    for o in js["objects"]:
        if "/" in o["path"] or not o["active"] or o.get("tag") == "Player": continue
        if "DamageManager.HP" in o.get("fields", {}): res.append((o["path"], tuple(o["pos"])))
    return res

def predicted_lock(h, objs, angle=25, rng=700):
    a, b = math.radians(h.rx), math.radians(h.ry)
    nose = (math.sin(b)*math.cos(a), -math.sin(a), math.cos(b)*math.cos(a))
    frm = (h.x + nose[0]*6, h.y - 1.1 + nose[1]*6, h.z + nose[2]*6)
    best, bd = None, -2
    for name, p in objs:
        d = [p[i]-frm[i] for i in range(3)]; L = math.sqrt(sum(x*x for x in d))
        if L < 1e-3 or L > rng: continue
        dot = sum(d[i]*nose[i] for i in range(3))/L
        if dot >= math.cos(math.radians(angle)) and dot > bd: bd, best = dot, (name, p, round(math.degrees(math.acos(min(1,dot))),1), round(L))
    return best

def aim(p, target, objs, settle=2.5, lift=0.0):
    p.turn_to(target)
    dy = p.h.y - target[1] - lift
    dep = math.degrees(math.atan2(dy, math.dist((p.h.x, p.h.z), (target[0], target[2]))))
    p.pitch(round(max(-1, min(1, dep/30)), 3)); p.wait(settle)
    lk = predicted_lock(p.h, objs)
    p.comment(f"Nose on {lk[0]}, {lk[3]} units out: the missile locks on it." if lk else "No lock."); print("lock", target, "->", lk, file=sys.stderr)
    return lk

def _check(s, label=""):
    if getattr(s, "debug", False): s.emit("dump")
Pilot.check = _check

def goto(p, dest, d, via=None):
    """Turn towards dest (ground), then fly until within d of it."""
    p.pitch(0); p.turn_to(dest); p.fly_until(dest, d)

def covered(p, turrets):
    """Turrets (pos, range) whose range holds the helicopter now."""
    return [t for t in turrets if math.dist((p.h.x, p.h.y, p.h.z), t[0]) < t[1]]

def report(p, turrets, what):
    c = covered(p, turrets)
    print(f"  at ({p.h.x:.0f},{p.h.y:.0f},{p.h.z:.0f}) for {what}: covered by {c}", file=sys.stderr)

def strike(p, objs, turrets, target, dist, n, what):
    p.comment(what); goto(p, target, dist); aim(p, target, objs); report(p, turrets, what)
    p.check()
    if p.ammo < n:
        first = p.ammo
        if first: p.missile(first, 0.55)
        p.comment("The launcher is empty: a press starts the reload, then hold on target.")
        p.missile(1, 0.55); p.wait(12.5); p.ammo = p.capacity; p.reloading = False
        n -= first
    p.missile(n, 0.55); p.wait(3); p.check()
