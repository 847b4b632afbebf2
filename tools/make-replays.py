#!/usr/bin/env python3
"""Writes the shipped replays into content/replays/: finger strokes through points of the flight-height plane
("world X 5 Z"), so they play the same on any screen size, and the hand-made proofs of the tutorials (whose lessons
wait for taps, so the solver does not play them) into content/solutions/. Developers run this by hand after
changing a stroke or a level's layout; the tests play the files.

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


# The advanced region's levels are made of the first level's pair of airports side by side: a pair at grid
# column c flies 1-1's routes moved along x. Each airplane shuttles within its own pair, on lanes of its own.
def pair_routes(column, rows_up=0):
    """The pair whose first airport stands at grid point (column, 1 + rows_up); rows_up is even, so the odd rows'
    half-tile shift is the same."""
    dx = column * 11.652 + 5.826 - RED[0]
    dz = rows_up * 10.091
    shift = lambda route: [(x + dx, z + dz) for x, z in route]
    return shift(RED_TO_BLUE), shift(BLUE_TO_RED)


def shuttles(pairs, until):
    """Strokes for every (column, rows up, first stroke, seconds a leg) shuttle, leg after leg up to `until`
    seconds, in time order. One finger draws them all, so the starts keep strokes (about a second each) from
    overlapping."""
    strokes = []
    for column, rows_up, start, every in pairs:
        there, back = pair_routes(column, rows_up)
        t, leg = start, 0
        while t < until:
            strokes.append((t, there if leg % 2 == 0 else back))
            t, leg = t + every, leg + 1
    events = []
    for t, route in sorted(strokes, key=lambda s: s[0]):
        lines, _ = stroke(t, route)
        events += lines
    return events


def advanced_header(level, what):
    return ["# " + line for line in what] + ["# Positions are points of the flight-height plane (world units).",
                                             INTRO_WAIT, f"# level {level}", "# seed 1"]


def win_2_1():
    return advanced_header("2-1", ["Oasis Run won: the sparrow shuttles between Red and Blue, the swift between Green and",
                                   "Yellow, each on its own side of the map."]) + shuttles([(2, 0, 3.0, 12), (7, 0, 4.5, 12)], 75)


def win_2_2():
    return advanced_header("2-2", ["Sandstorm Alley won: the two shuttles of the oasis, either side of the ridge of mountains",
                                   "down the middle."]) + shuttles([(2, 0, 3.0, 12), (7, 0, 4.5, 12)], 80)


def win_2_3():
    return advanced_header("2-3", ["Mirage Crossing won: three shuttles side by side, the pelican's legs twice as long as",
                                   "the light airplanes'."]) + shuttles([(2, 0, 3.0, 12), (6, 0, 4.5, 12), (10, 0, 6.0, 24)], 72)


# The world map's replays, at the default 1280 x 720 screen. Map taps go to the world point a level's disc floats
# over (its cube, 1 unit over its tile, and the button 3.5 over that); the rest are screen points.
LEVEL_2_DISC = (34.96, 4.5, 40.36)  # level 1-2's place on the map: grid point (3, 4)


def tap_screen(t, x=640, y=300, finger=0):
    return [f"{stamp(t)} {finger} began screen {x} {y}", f"{stamp(t + DT)} {finger} ended screen {x} {y}"]


def tap_world(t, point, finger=0):
    x, y, z = point
    return [f"{stamp(t)} {finger} began world {x:.2f} {y:.2f} {z:.2f}",
            f"{stamp(t + DT)} {finger} ended world {x:.2f} {y:.2f} {z:.2f}"]


def drag_screen(t, start, end, frames, finger=0):
    """A finger pressed at `start` and moved to `end` (screen pixels) over `frames` frames, then lifted."""
    out = [f"{stamp(t)} {finger} began screen {start[0]:.1f} {start[1]:.1f}"]
    for k in range(1, frames + 1):
        x = start[0] + (end[0] - start[0]) * k / frames
        y = start[1] + (end[1] - start[1]) * k / frames
        out.append(f"{stamp(t + k * DT)} {finger} moved screen {x:.1f} {y:.1f}")
    out.append(f"{stamp(t + (frames + 1) * DT)} {finger} ended screen {end[0]:.1f} {end[1]:.1f}")
    return out


def pinch_screen(t, center, start_gap, end_gap, frames):
    """Two fingers either side of `center` (screen pixels) closing from `start_gap` to `end_gap` apart."""
    out = []
    for k in range(frames + 2):
        gap = start_gap + (end_gap - start_gap) * min(k, frames) / frames
        phase = "began" if k == 0 else ("ended" if k == frames + 1 else "moved")
        for finger, side in ((0, -1), (1, 1)):
            out.append(f"{stamp(t + k * DT)} {finger} {phase} screen {center[0] + side * gap / 2:.1f} {center[1]:.1f}")
    return out


def map_enter_1_2():
    """The first level won, the win presented on the map, then a tap on the second level's disc: its card is
    open by then, so the one tap enters it."""
    lines = ["# The first level won; the map presents the win and opens the second level's card, and a tap on the",
             "# second level's disc enters it. Map taps are world points (the disc over its cube), at 1280 x 720.",
             INTRO_WAIT, "# level 1-1", "# seed 1"]
    lines += shuttle([3.0 + 12 * leg for leg in range(7)])
    lines += ["# The win screen: a tap anywhere goes back to the map."] + tap_screen(90.0, 640, 600)
    lines += ["# On the map, after the presentation."] + tap_world(100.0, LEVEL_2_DISC)
    return lines


def map_overview():
    """The map (a new player would be sent to the intro first): a drag across it, then a pinch that zooms out to the overview of every region."""
    lines = ["# The world map from the start of the game: a drag across the map, then two fingers pinched together",
             "# zoom out to the overview. Screen points, at 1280 x 720.", "# scene Level select"]
    lines += drag_screen(5.0, (1100, 300), (180, 420), 60)
    lines += pinch_screen(7.0, (640, 360), 420, 160, 24)
    return lines


def easy_region_finale():
    """Remote Villages, the easy region's last level, won as in remote-villages-win; back on the map the win
    completes the region when the levels before it are won (the save folder's save game), and the next region is
    unlocked."""
    lines = ["# The easy region's last level won (the touches of remote-villages-win), then a tap on the win screen goes",
             "# back to the map: with the region's other levels won before, the map presents the win and unlocks the",
             "# next region. Map taps are screen points, at 1280 x 720."]
    lines += remote_villages()[4:]
    lines += ["# The win screen: a tap anywhere goes back to the map."] + tap_screen(80.0, 640, 600)
    lines += ["# A corner of the sea, once the presentation is over: the run plays out ten seconds after it."]
    return lines + tap_screen(96.0, 20, 700)


def intro_to_the_black_airplane():
    """The intro from its logo sequence to the third flight, when the black airplane comes out: a tap past each
    explanation, the yellow airplane shuttling between Red and Blue as each step asks."""
    lines = tap_screen(19.0)
    s, _ = stroke(21.0, RED_TO_BLUE)
    lines += s
    lines += tap_screen(34.5) + tap_screen(37.0) + tap_screen(39.5)
    s, _ = stroke(40.5, BLUE_TO_RED)
    lines += s
    lines += tap_screen(53.5)
    return lines


def intro_win():
    lines = hazard_header(["The intro played through from its logo sequence: the yellow airplane shuttles between Red and",
                           "Blue as each step asks, taps go on past every explanation, a route redrawn in mid-air",
                           "keeps it clear of the black airplane, and the second airplane takes the last passengers",
                           "to Blue."], "intro")
    lines += intro_to_the_black_airplane()
    s, _ = stroke(55.0, RED_TO_BLUE)
    lines += s
    # Past the take-off trigger the black airplane comes along the middle row: the yellow one, just off Red's
    # runway, swings wide on the near side and crosses the row behind it.
    s, _ = stroke(57.5, [(29.13, 6.0), (40, 8), (50, 18), (53, 30), (45, 42), BLUE])
    lines += s
    lines += tap_screen(66.5)
    # The second airplane to Blue on the near side, the yellow one out of its way to Red on the far side.
    s, _ = stroke(72.0, RED_TO_BLUE)
    lines += s
    s, _ = stroke(74.0, BLUE_TO_RED)
    lines += s
    return lines


def intro_crash():
    lines = hazard_header(["The intro's third flight goes straight from Red to Blue and is never redrawn: in slow motion",
                           "the yellow airplane meets the black one, the screen fades to white and the intro starts",
                           "again without its logo sequence, the music going on where it was."], "intro")
    lines += intro_to_the_black_airplane()
    s, _ = stroke(55.0, [RED, BLUE], step=1.6)
    lines += s
    # The restart comes some 160 seconds in; a touch of nothing keeps the run going past it.
    return lines + tap_screen(162.0, 5, 5)



def dunes_badge():
    """Mirage Crossing won and back to the map: with the advanced region's other levels won before (the save
    folder's save game), the win completes a badge region, and the map flies to the submarine and lights its badge.
    Taps in a corner of the sea take the airport's level-ups on the way."""
    lines = ["# Mirage Crossing won (the strokes of 2-3-win), then back to the map: with the advanced region's other",
             "# levels won before, the map presents the region's badge at the submarine. Screen taps, at 1280 x 720.",
             INTRO_WAIT, "# level 2-3", "# seed 1"]
    lines += shuttles([(2, 0, 3.0, 12), (6, 0, 4.5, 12), (10, 0, 6.0, 24)], 72)
    lines += ["# The win screen: a tap anywhere goes back to the map."] + tap_screen(79.2, 640, 600)
    lines += ["# A corner of the sea, now and then: the airport's level-ups wait for a tap."]
    for k in range(20):
        lines += tap_screen(83.0 + 3 * k, 20, 700)
    return lines


def shifted(lines, seconds):
    """Events of a replay made for a level opened at once, moved to where the level opens in a longer run."""
    out = []
    for line in lines:
        t, rest = line.split(" ", 1)
        out.append(f"{stamp(float(t) + seconds)} {rest}")
    return out


# The shop's list dragged to its end, at 1280 x 720 (the reset cell then at the bottom, over the version).
SHOP_LIST_TO_THE_END = drag_screen(1.0, (640, 200), (640, 500), 15)
TUTORIAL_CELL = (640, 239)
# The intro opens 164 frames into a run whose tap on the tutorial cell comes at 2.5 seconds.
INTRO_FROM_THE_SHOP = 164 * DT


def shop_replay_tutorial():
    """The tutorial cell of the shop flies the intro again, from its logo sequence, and its win leads to the map."""
    lines = ["# The shop's list dragged to its end and the tutorial cell tapped: the intro from its logo sequence, won",
             "# with the touches of intro-win, and a tap on its win screen goes back to the world map. Screen taps",
             "# at 1280 x 720.", "# scene Shop", "# seed 1"]
    lines += SHOP_LIST_TO_THE_END + tap_screen(2.5, *TUTORIAL_CELL)
    lines += shifted([l for l in intro_win() if not l.startswith("#")], INTRO_FROM_THE_SHOP)
    lines += ["# The win screen: a tap anywhere goes back to the map."] + tap_screen(95.0, 640, 600)
    lines += ["# A corner of the sea, once the map is there: the run plays out ten seconds after it."]
    return lines + tap_screen(108.0, 20, 700)


# The freight tutorial's airports: Red and Yellow where 1-1 has Red and Blue, Blue further east on Red's row.
VILLAGE_BLUE = (75.74, 10.09)
BLUE_TO_YELLOW = [VILLAGE_BLUE, (75.74, 2), (84, 0), (90, 12), (84, 30), (60, 36), (40, 36), (29.13, 40.5), BLUE]
YELLOW_TO_BLUE = [BLUE, (29.13, 58.5), (45, 62), (70, 58), (84, 42), (84, 24), (75.74, 20), VILLAGE_BLUE]


def remote_villages():
    lines = ["# The freight tutorial won: a first route to Blue is refused and the colour lesson comes again, the small",
             "# airplane flies to Yellow and back, the big one brings Blue's passengers to Yellow, the freight",
             "# airplane is touched for its lesson, and the small airplane's last leg wins. Taps go on past each",
             "# explanation. Positions are points of the flight-height plane (world units).",
             "# level remote-villages", "# seed 1"]
    lines += tap_screen(13.2)
    s, _ = stroke(14.0, [RED, (29.13, 2), (45, 0), (60, 4), (70, 10), VILLAGE_BLUE])
    lines += s
    lines += tap_screen(20.6)
    for t, route in ((21.5, RED_TO_BLUE), (33.0, BLUE_TO_RED), (35.0, BLUE_TO_YELLOW)):
        s, _ = stroke(t, route)
        lines += s
    lines += tap_screen(54.0)
    for t, route in ((56.0, YELLOW_TO_BLUE), (58.0, RED_TO_BLUE)):
        s, _ = stroke(t, route)
        lines += s
    # A second finger taps the freight airplane's way down the east edge until it comes by (and takes the tap
    # past its explanation too).
    for k in range(36):
        lines += tap_world(55.0 + 0.25 * k, (104.9, 5, 30), finger=1)
    lines += tap_screen(66.0)
    header = [l for l in lines if l.startswith("#")]
    return header + sorted((l for l in lines if not l.startswith("#")), key=lambda l: float(l.split()[0]))

REPLAYS = {"1-1-win.replay": win_1_1, "1-2-crash.replay": crash_1_2, "3-1-tornado.replay": tornado_3_1,
           "3-2-tesla-ring.replay": tesla_3_2, "3-3-lava.replay": lava_3_3, "4-1-gate-closes.replay": gate_4_1,
           "4-2-win.replay": win_4_2, "1-4-drops.replay": drops_1_4, "3-4-portal.replay": portal_3_4,
           "christmas-ending.replay": christmas, "2-1-win.replay": win_2_1, "2-2-win.replay": win_2_2,
           "2-3-win.replay": win_2_3, "map-enter-1-2.replay": map_enter_1_2, "map-overview.replay": map_overview,
           "easy-region-finale.replay": easy_region_finale, "intro-win.replay": intro_win,
           "intro-crash.replay": intro_crash, "dunes-badge.replay": dunes_badge,
           "remote-villages-win.replay": remote_villages, "shop-replay-tutorial.replay": shop_replay_tutorial}

# A tutorial's proof: the same strokes and taps as its shipped win, played as a new player, with what the win
# earns (as the proof checks log it: the hats, and the seconds left on the clock).
PROOFS = {"intro": (intro_win, 3, "85.26"), "remote-villages": (remote_villages, 3, "101.01")}


def proof(level, make, hats, seconds_left):
    events = [line for line in make() if not line.startswith("#")]
    return [f"# A win of the tutorial {level}, made by hand (tools/make-replays.py): replay it with `skylanes --replay`.",
            f"# level {level}", "# seed 1", "# save new", f"# hats {hats}", f"# seconds-left {seconds_left}"] + events

if __name__ == "__main__":
    content = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    only = set(sys.argv[1:])
    for folder, files in (("replays", {name: make for name, make in REPLAYS.items()}),
                          ("solutions", {level + ".replay": (lambda l=level, p=made: proof(l, *p))
                                         for level, made in PROOFS.items()})):
        os.makedirs(os.path.join(content, folder), exist_ok=True)
        for name, make in files.items():
            if only and name not in only:
                continue
            with open(os.path.join(content, folder, name), "w") as out:
                out.write("\n".join(make()) + "\n")
