#!/usr/bin/env python3
# Start to a settled window: from exec to the last image put on the X server
# after which nothing is put for a second, with DejaVu Sans's sample shown
# (the program is started on a copy of it, an identical copy of an installed
# font, in the folder that holds it). The programs given run interleaved, ROUNDS times (9 unless set);
# each one's median is printed. Needs a display (DISPLAY) and a C compiler.
#
#   DISPLAY=:N bench/start_settled.py build/rel/app/typeglass OTHER/app/typeglass
import os, shutil, statistics, subprocess, sys, tempfile, time

QUIET = 1.0
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
ROUNDS = int(os.environ.get("ROUNDS", "9"))


def settled(program, shim, font, work):
    out = os.path.join(work, "puts")
    env = dict(os.environ, LD_PRELOAD=shim, PUTSHIM_OUT=out, PUTSHIM_START_NS=str(time.monotonic_ns()))
    process = subprocess.Popen([os.path.abspath(program), font], env=env, cwd=work, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    size, changed, deadline = -1, time.monotonic(), time.monotonic() + 15
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = os.path.getsize(out) if os.path.exists(out) else 0
        if now != size:
            size, changed = now, time.monotonic()
        elif now > 0 and time.monotonic() - changed > QUIET + 0.2:
            break
    process.terminate()
    process.wait()
    if not os.path.exists(out):
        return None
    puts = [int(line.split()[0]) / 1e9 for line in open(out)]
    os.unlink(out)
    for i, at in enumerate(puts):
        if i + 1 == len(puts) or puts[i + 1] - at >= QUIET:
            return at
    return None


def main():
    programs = sys.argv[1:]
    if not programs or "DISPLAY" not in os.environ:
        sys.exit("usage: DISPLAY=:N start_settled.py PROGRAM...")
    work = tempfile.mkdtemp()
    try:
        shim = os.path.join(work, "putshim.so")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "putshim.c")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, source, "-ldl"], check=True)
        font = os.path.join(work, "DejaVuSans.ttf")
        shutil.copyfile(FONT, font)
        times = {program: [] for program in programs}
        for round in range(ROUNDS):
            for program in programs if round % 2 == 0 else reversed(programs):
                at = settled(program, shim, font, work)
                if at is not None:
                    times[program].append(at)
        for program in programs:
            shown = times[program]
            if shown:
                print(f"{program}: median {statistics.median(shown):.4f} s of {len(shown)} runs "
                      f"(from {min(shown):.4f} to {max(shown):.4f})")
            else:
                print(f"{program}: no image put")
    finally:
        shutil.rmtree(work)


main()
