#!/usr/bin/env python3
"""Writes the shipped replays into content/replays/: finger strokes through points of the flight-height plane
("world X 5 Z"), so they play the same on any screen size. Developers run this by hand after changing a stroke
or a level's layout; the tests play the files.

    tools/make-replays.py                     # every replay
    tools/make-replays.py 3-1-tornado.replay  # only these
"""
import math
import os
import sys

DT = 1 / 60  # the headless frame step


def stamp(t):
    """Seconds rounded down to 0.1 ms: an event is taken by the first frame whose time has reached it, so it
    must not be rounded past the frame it is meant for."""
    return f"{math.floor(t * 10000 + 1e-6) / 10000:.4f}"


def stroke(t0, pts, step=1.5, finger=0):
    """One finger stroke through the waypoints (x, z at flight height 5), a move every frame."""
    out = []
    dense = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        n = max(1, round(d / step))
        for k in range(1, n + 1):
            dense.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
    t = t0
    for i, (x, z) in enumerate(dense):
        phase = 'began' if i == 0 else 'moved'
        out.append(f"{stamp(t)} {finger} {phase} world {x:.2f} 5 {z:.2f}")
        t += DT
    out.append(f"{stamp(t)} {finger} ended world {dense[-1][0]:.2f} 5 {dense[-1][1]:.2f}")
    return out, t


INTRO_WAIT = "# The first stroke waits until the intro has faded: a touch on it is the interface's, not a route."

# Airport centres of level 1-1 (x, z).
RED = (29.13, 10.09)
BLUE = (29.13, 50.45)
# Red takes off south and is landed on from the north; Blue is landed on from the south and takes off north.
RED_TO_BLUE = [RED, (29.13, 2), (38, -1), (45, 8), (45, 30), (37, 38), (29.13, 40.5), BLUE]
BLUE_TO_RED = [BLUE, (29.13, 58.5), (20, 62), (14, 52), (14, 30), (21, 22), (29.13, 20), RED]


def shuttle(starts):
    """Legs between Red and Blue, the first from Red, each stroke beginning at its start time."""
    lines = []
    for leg, t in enumerate(starts):
        s, _ = stroke(t, RED_TO_BLUE if leg % 2 == 0 else BLUE_TO_RED)
        lines += s
    return lines


def win_1_1():
    lines = ["# The first level won with drawn routes: the sparrow shuttles between Red and Blue, three passengers",
             "# a leg, until twenty are delivered. Positions are points of the flight-height plane (world units).",
             INTRO_WAIT, "# level 1-1", "# seed 1"]
    return lines + shuttle([3.0 + 12 * leg for leg in range(7)])



def win_4_2():
    lines = ["# The winds level won the way the first one is: Red and Blue lie where they do there, and the sparrow's",
             "# routes keep clear of the turning winds; three hats. Positions are points of the flight-height plane.",
             "# level 4-2", "# seed 1"]
    return lines + shuttle([1.0 + 12 * leg for leg in range(12)])


def crash_1_2():
    lines = ["# The second level's two airplanes sent head-on along the same line: they meet and both crash.",
             "# Positions are points of the flight-height plane (world units).",
             INTRO_WAIT, "# level 1-2", "# seed 1"]
    # Green takes off east; the pelican turns back west along z = 16. Red takes off south; the sparrow
    # swings round to fly east along the same line.
    pelican = [(52.43, 30.27), (60, 30), (66, 25), (62, 17), (52, 16), (40, 16), (15, 16)]
    sparrow = [(29.13, 10.09), (29.13, 3), (36, 1), (42, 8), (48, 16), (78, 16)]
    s, t = stroke(3.0, pelican)
    lines += s
    s, _ = stroke(t + 1.2, sparrow)
    lines += s
    return lines


def tap(t, point, finger=0):
    """A touch that begins and ends at once, away from every airplane: nothing happens, but the run goes on
    for ten seconds after it."""
    x, z = point
    return [f"{stamp(t)} {finger} began world {x:.2f} 5 {z:.2f}", f"{stamp(t + DT)} {finger} ended world {x:.2f} 5 {z:.2f}"]


def hazard_header(what, level):
    return ["# " + line for line in what] + ["# Positions are points of the flight-height plane (world units).",
                                             f"# level {level}", "# seed 1"]


def tornado_3_1():
    lines = hazard_header(["The sparrow flies from Red to Blue across the tornado's track: the tornado holds it for two",
                           "seconds and throws it on, its route ended, until it leaves the field."], "3-1")
    s, _ = stroke(3.0, RED_TO_BLUE)
    return lines + s + tap(8.0, (5, 60))


def tesla_3_2():
    lines = hazard_header(["The sparrow shuttles between Red and Blue; the Tesla coil first charges 35 seconds in",
                           "and its ring ends the route of the airplane it reaches."], "3-2")
    return lines + shuttle([3.0, 15.0, 27.0, 36.5]) + tap(46.0, (5, 60))


def lava_3_3():
    lines = hazard_header(["The sparrow flies from Red to Blue over the underwater volcano and into its first lava",
                           "blob."], "3-3")
    s, _ = stroke(3.0, RED_TO_BLUE)
    return lines + s


def gate_4_1():
    lines = hazard_header(["The sparrow's route passes the trigger that closes the air gate ahead of it: the door",
                           "rises into its way."], "4-1")
    s, _ = stroke(3.0, RED_TO_BLUE)
    return lines + s



def drops_1_4():
    lines = hazard_header(["The sparrow shuttles between Red and Blue, three passengers a leg, over a drop point on the way:",
                           "Mill takes two blue passengers going east, Camp two red ones going west (a paratrooper walks",
                           "off with each), the airport the third, until twenty-four are delivered."], "1-4")
    return lines + shuttle([3.0 + 12 * leg for leg in range(8)])


# Level 3-4: the portal West (far side of the ridge, by Red) and its partner North (by Blue).
WEST = (11.65, 20.18)
NORTH = (11.65, 40.36)


def portal_3_4():
    lines = hazard_header(["The sparrow flies from Red into the portal West and comes out of North beyond the ridge, its",
                           "route ended; a second stroke from where it flies on lands it at Blue."], "3-4")
    s, _ = stroke(3.0, [RED, (29.13, 2), (36, 8), (34, 20.18), (22, 20.18), WEST, (5, 20.18)])
    lines += s
    # It comes out of North heading for the near side at about 10 s: the stroke picks it up there.
    s, _ = stroke(10.35, [(17, 40.36), (22, 40), (26, 38), (29.13, 41), BLUE])
    lines += s
    return lines


def christmas():
    lines = hazard_header(["Santa's sleigh shuttles between Red and Blue, leaving two presents at the chimney on the way",
                           "east, until twelve are delivered: won, it flies into the mountain, and the win screen",
                           "follows the blast."], "christmas")
    # The ending plays on after the last stroke; the run ends three seconds after the win screen.
    return lines + shuttle([3.0 + 12 * leg for leg in range(4)]) + tap(52.0, (5, 60))


REPLAYS = {"1-1-win.replay": win_1_1, "1-2-crash.replay": crash_1_2, "3-1-tornado.replay": tornado_3_1,
           "3-2-tesla-ring.replay": tesla_3_2, "3-3-lava.replay": lava_3_3, "4-1-gate-closes.replay": gate_4_1,
           "4-2-win.replay": win_4_2, "1-4-drops.replay": drops_1_4, "3-4-portal.replay": portal_3_4,
           "christmas-ending.replay": christmas}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "replays")
    os.makedirs(folder, exist_ok=True)
    only = set(sys.argv[1:])
    for name, make in REPLAYS.items():
        if only and name not in only:
            continue
        with open(os.path.join(folder, name), "w") as out:
            out.write("\n".join(make()) + "\n")
