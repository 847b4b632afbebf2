"""The game's music: two loopable pieces (a level tune and the world map's theme) and the win and lose jingles.
Each is written as chords, a bass line and a melody, played by a few synthesised instruments and placed in a
stereo room. Loops are rendered round a circle: what rings past the end sounds again at the start."""
import math

from synth import (RATE, TAU, Stereo, adsr, bandpass, fm, frames, highpass, lowpass, mul, noise, normalize, note_hz,
                   percussive, pluck, reverb, rng_for, tone)


# Instruments: each returns a mono signal for one note ---------------------------------------------------------

def marimba(freq, seconds):
    n = frames(seconds)
    body = tone(freq, seconds, [(1, 1.0), (3.9, 0.25), (9.2, 0.05)])
    env = percussive(n, 0.002, 0.35)
    bright = percussive(n, 0.001, 0.04)
    pure = tone(freq, seconds, [(1, 1.0)])
    return [pure[i] * env[i] + body[i] * bright[i] * 0.6 for i in range(n)]


def electric_piano(freq, seconds, length):
    """A soft tine piano: FM with a ratio of 1 whose brightness fades, held for `length` then released."""
    n = frames(seconds)
    body = fm(freq, seconds, 1.0, 1.3, 0.6, detune=0.6)
    env = adsr(n, 0.004, 0.5, 0.45, min(0.4, seconds - length) if seconds > length else 0.05, hold=None)
    decay = percussive(n, 0.004, 1.6)
    return [body[i] * env[i] * (0.5 + 0.5 * decay[i]) for i in range(n)]


def pad(freq, seconds):
    """A warm string pad: detuned soft saws, darkened, with slow swells."""
    n = frames(seconds)
    saw = [(k, 1.0 / k) for k in range(1, 8)]
    a = tone(freq * 1.003, seconds, saw)
    b = tone(freq * 0.997, seconds, saw, phase=1.3)
    env = adsr(n, 0.5, 0.4, 0.8, 0.8)
    return lowpass([(a[i] + b[i]) * env[i] for i in range(n)], 1100)


def bass(freq, seconds):
    n = frames(seconds)
    body = tone(freq, seconds, [(1, 1.0), (2, 0.45), (3, 0.15)])
    env = adsr(n, 0.006, 0.18, 0.55, 0.08)
    return lowpass([body[i] * env[i] for i in range(n)], 700)


def harp(freq, seconds, rng):
    return lowpass(pluck(freq, seconds, rng, brightness=0.55, decay=0.997), 4500)


def flute(freq, seconds, rng):
    """A breathy flute: a nearly pure tone with a touch of its octave, vibrato that grows, and breath noise."""
    n = frames(seconds)
    body = tone(freq, seconds, [(1, 1.0), (2, 0.18), (3, 0.05)], vibrato=0.006, vibrato_hz=5.2, vibrato_delay=0.18)
    breath = bandpass(noise(seconds, rng), freq * 2, 3.0)
    env = adsr(n, 0.06, 0.1, 0.85, min(0.15, seconds / 3))
    return [(body[i] + 0.12 * breath[i]) * env[i] for i in range(n)]


def brass(freq, seconds):
    """A soft horn for the jingles: a saw-like tone that opens up as it swells."""
    n = frames(seconds)
    body = tone(freq, seconds, [(k, 1.0 / k ** 1.3) for k in range(1, 10)], vibrato=0.005, vibrato_delay=0.25)
    env = adsr(n, 0.05, 0.15, 0.8, min(0.25, seconds / 3))
    return lowpass([body[i] * env[i] for i in range(n)], lambda i: 900 + 1800 * min(1.0, i / (0.12 * RATE)))


def kick(rng):
    seconds = 0.35
    n = frames(seconds)
    body = tone(120, seconds, [(1, 1.0)], glide_to=45)
    return [body[i] * math.exp(-i / (0.09 * RATE)) for i in range(n)]


def hat(rng, open_=False):
    seconds = 0.2 if open_ else 0.06
    n = frames(seconds)
    x = highpass(highpass(noise(seconds, rng), 6000), 6000)
    d = 0.05 if open_ else 0.012
    return [x[i] * math.exp(-i / (d * RATE)) for i in range(n)]


def shaker(rng):
    seconds = 0.09
    n = frames(seconds)
    x = bandpass(noise(seconds, rng), 5500, 1.5)
    return [x[i] * math.sin(math.pi * i / n) ** 2 for i in range(n)]


def snare(rng):
    seconds = 0.22
    n = frames(seconds)
    rattle = bandpass(noise(seconds, rng), 2800, 0.9)
    body = tone(190, seconds, [(1, 1.0), (1.5, 0.4)])
    return [rattle[i] * math.exp(-i / (0.05 * RATE)) + 0.5 * body[i] * math.exp(-i / (0.03 * RATE))
            for i in range(n)]


# Helpers ------------------------------------------------------------------------------------------------------

def chord_notes(name):
    """'C' 'Am' 'F' 'G7' 'Em' 'Dm' … → three or four note names around octave 3-4."""
    roots = {'C': 'C', 'D': 'D', 'E': 'E', 'F': 'F', 'G': 'G', 'A': 'A', 'B': 'B'}
    root = name[0]
    rest = name[1:]
    if rest.startswith('#') or rest.startswith('b'):
        root += rest[0]
        rest = rest[1:]
    minor = rest.startswith('m') and not rest.startswith('maj')
    base = note_hz(root + '3')
    if base < note_hz('F3'):
        base *= 2  # keep the voicing in one comfortable range
    third = 3 if minor else 4
    intervals = [0, third, 7]
    if rest.endswith('7'):
        intervals.append(11 if 'maj' in rest else 10)
    if rest.endswith('add9'):
        intervals.append(14)
    return [base * 2 ** (k / 12) for k in intervals]


def melody_hz(note):
    return None if note == '-' else note_hz(note)


# The level tune -----------------------------------------------------------------------------------------------

def level_music():
    """A bright, busy puzzle tune in C major at 104 beats a minute, 16 bars (about 37 s), looping. A harp picks
    the chords, a marimba carries the melody, the piano and pad hold the harmony, and light drums keep time."""
    rng = rng_for('level_music')
    bpm = 104
    beat = 60 / bpm
    bars = ['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm7', 'G',
            'F', 'G', 'Em', 'Am', 'Dm7', 'G', 'C', 'C']
    length = len(bars) * 4 * beat
    bus = Stereo(length)
    wrap = True

    # Harmony: a harp arpeggio in eighths, the pad underneath, piano chords on beats 1 and 3.
    for b, name in enumerate(bars):
        notes = chord_notes(name)
        start = b * 4 * beat
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for k, idx in enumerate(pattern):
            f = notes[idx % len(notes)] * (2 if k in (2, 5) else 1)
            bus.add(harp(f, 1.2, rng), start + k * beat / 2, 0.2, pan=-0.35 + 0.1 * (k % 3), wrap=wrap)
        for f in notes:
            bus.add(pad(f, 4 * beat + 0.6), start, 0.05, pan=0.4, wrap=wrap)
        for k in (0, 2):
            for f in notes:
                bus.add(electric_piano(f, 1.6, beat * 1.5), start + k * beat + 0.004, 0.06, pan=0.15, wrap=wrap)

    # Bass: root on the beat, fifth on the "and" of two, walking into the next bar.
    for b, name in enumerate(bars):
        root = chord_notes(name)[0] / 2
        while root > note_hz('C3'):
            root /= 2
        start = b * 4 * beat
        for at, semitones, dur in ((0, 0, 1.4), (1.5, 7, 0.45), (2, 0, 0.9), (3, 12, 0.8)):
            bus.add(bass(root * 2 ** (semitones / 12), dur * beat), start + at * beat, 0.42, wrap=wrap)

    # Melody: two phrases of eight bars in quarter and eighth notes ('-' rests), in beats.
    phrase_a = [('E5', 1), ('G5', 1), ('C6', 1.5), ('B5', 0.5), ('A5', 1), ('E5', 1), ('A5', 1), ('C6', 1),
                ('A5', 1), ('C6', 0.5), ('A5', 0.5), ('F5', 1), ('A5', 1), ('G5', 1.5), ('D5', 0.5), ('G5', 1),
                ('B5', 1),
                ('E5', 1), ('G5', 1), ('C6', 1), ('E6', 1), ('D6', 1), ('C6', 1), ('A5', 1), ('E5', 1),
                ('F5', 1), ('A5', 1), ('D6', 1.5), ('C6', 0.5), ('B5', 1), ('G5', 1), ('D5', 1), ('-', 1)]
    phrase_b = [('A5', 1.5), ('G5', 0.5), ('F5', 1), ('A5', 1), ('B5', 1.5), ('A5', 0.5), ('G5', 1), ('D6', 1),
                ('E6', 1), ('D6', 0.5), ('C6', 0.5), ('B5', 1), ('G5', 1), ('A5', 1.5), ('B5', 0.5), ('C6', 1),
                ('E5', 1),
                ('F5', 1), ('A5', 1), ('C6', 1), ('D6', 1), ('D6', 1), ('B5', 1), ('G5', 1), ('B5', 1),
                ('C6', 2), ('G5', 1), ('E5', 1), ('C5', 2), ('-', 2)]
    at = 0.0
    for phrase in (phrase_a, phrase_b):
        for name, beats in phrase:
            f = melody_hz(name)
            if f:
                bus.add(marimba(f, 1.0), at * beat, 0.34, pan=0.1, wrap=wrap)
                bus.add(marimba(f * 2, 0.6), at * beat + 0.002, 0.06, pan=-0.2, wrap=wrap)
            at += beats

    # Drums: kick on 1 and 3, snare on 2 and 4 (softly), hats on eighths, a shaker on sixteenths.
    k, sn, hh, op = kick(rng), snare(rng), hat(rng), hat(rng, True)
    for b in range(len(bars)):
        start = b * 4 * beat
        for q in range(4):
            t = start + q * beat
            if q in (0, 2):
                bus.add(k, t, 0.55, wrap=wrap)
            if q in (1, 3):
                bus.add(sn, t, 0.16, pan=0.1, wrap=wrap)
            bus.add(hh, t, 0.07, pan=0.3, wrap=wrap)
            bus.add(op if q == 3 and b % 2 else hh, t + beat / 2, 0.09, pan=0.3, wrap=wrap)
            for s in range(4):
                bus.add(shaker(rng), t + s * beat / 4, 0.035 if s % 2 else 0.05, pan=-0.4, wrap=wrap)
        if b % 4 == 3:
            bus.add(k, start + 3.5 * beat, 0.35, wrap=wrap)

    return _master(reverb(bus, wet=0.22, room=0.8, wrap=True))


# The world map's theme ----------------------------------------------------------------------------------------

def map_music():
    """A calm, hopeful theme in G major at 84 beats a minute, 14 bars (40 s), looping: a harp and piano wash, a
    flute melody that takes its time, a round bass, and only a shaker for rhythm."""
    rng = rng_for('map_music')
    bpm = 84
    beat = 60 / bpm
    bars = ['G', 'D', 'Em', 'C', 'G', 'D', 'C', 'D',
            'Em', 'C', 'G', 'D', 'Cmaj7', 'D']
    length = len(bars) * 4 * beat
    bus = Stereo(length)
    wrap = True

    for b, name in enumerate(bars):
        notes = chord_notes(name)
        start = b * 4 * beat
        for k, idx in enumerate([0, 2, 1, 2, 0, 2, 1, 3]):
            f = notes[idx % len(notes)] * (2 if idx == 3 or k in (1, 5) else 1)
            bus.add(harp(f, 1.6, rng), start + k * beat / 2, 0.17, pan=0.35 - 0.1 * (k % 3), wrap=wrap)
        for f in notes:
            bus.add(pad(f, 4 * beat + 0.8), start, 0.055, pan=-0.3, wrap=wrap)
            bus.add(electric_piano(f, 3.2, beat * 3), start + 0.01, 0.045, pan=0.0, wrap=wrap)
        root = notes[0]
        while root > note_hz('B2'):
            root /= 2
        bus.add(bass(root, 2.6 * beat), start, 0.4, wrap=wrap)
        bus.add(bass(root * 1.5, 1.2 * beat), start + 2.5 * beat, 0.3, wrap=wrap)
        for s in range(8):
            bus.add(shaker(rng), start + s * beat / 2, 0.04 if s % 2 else 0.06, pan=-0.5, wrap=wrap)

    tune = [('B4', 2), ('D5', 1), ('G5', 1), ('F#5', 3), ('A5', 1), ('G5', 2), ('E5', 1), ('B4', 1),
            ('C5', 3), ('-', 1),
            ('B4', 1), ('D5', 1), ('G5', 1), ('B5', 1), ('A5', 3), ('F#5', 1), ('E5', 2), ('G5', 1), ('E5', 1),
            ('D5', 3), ('-', 1),
            ('G5', 1.5), ('F#5', 0.5), ('E5', 1), ('B4', 1), ('C5', 2), ('E5', 2), ('D5', 1), ('G5', 1),
            ('B5', 2), ('A5', 3), ('F#5', 1), ('G5', 1), ('B5', 1), ('D6', 2), ('A5', 3), ('-', 1)]
    at = 0.0
    for name, beats in tune:
        f = melody_hz(name)
        if f:
            bus.add(flute(f, beats * beat * 0.95 + 0.05, rng), at * beat, 0.26, pan=0.05, wrap=wrap)
        at += beats
    return _master(reverb(bus, wet=0.3, room=0.84, wrap=True))


# Jingles ------------------------------------------------------------------------------------------------------

def win_jingle():
    """A level won: a rising fanfare on horn and bells that lands on a bright major chord."""
    rng = rng_for('win_jingle')
    bus = Stereo(3.4)
    steps = [('C5', 0.0, 0.16), ('E5', 0.14, 0.16), ('G5', 0.28, 0.16), ('C6', 0.42, 1.6)]
    for name, at, dur in steps:
        f = note_hz(name)
        bus.add(brass(f, dur + 0.3), at, 0.3, pan=0.1)
        bus.add(marimba(f, 1.0), at, 0.3, pan=-0.2)
    for f in chord_notes('C') + [note_hz('C4') * 2]:
        bus.add(electric_piano(f, 2.6, 1.8), 0.42, 0.12, pan=0.2)
        bus.add(pad(f, 2.4), 0.42, 0.05, pan=-0.3)
    for k, name in enumerate(('G6', 'C7', 'E7', 'G7', 'C8')):
        bus.add(marimba(note_hz(name), 0.6), 0.6 + 0.06 * k, 0.12, pan=-0.5 + 0.25 * k)
    bus.add(bass(note_hz('C3'), 1.8), 0.42, 0.4)
    bus.add(kick(rng), 0.42, 0.5)
    bus.add(hat(rng, True), 0.42, 0.15, pan=0.3)
    return _master(reverb(bus, wet=0.3, room=0.8, wrap=False), fade_out=0.4)


def lose_jingle():
    """A level lost: a gentle falling phrase on a muted horn over a darkening chord; sad but kind."""
    bus = Stereo(3.2)
    steps = [('G4', 0.0, 0.3), ('F#4', 0.32, 0.3), ('F4', 0.64, 0.3), ('E4', 0.96, 1.5)]
    for name, at, dur in steps:
        bus.add(lowpass(brass(note_hz(name), dur + 0.2), 1200), at, 0.35, pan=0.1)
    for f in chord_notes('Am'):
        bus.add(electric_piano(f / 2 if f > note_hz('C4') else f, 2.2, 1.4), 0.96, 0.12, pan=-0.2)
        bus.add(pad(f, 2.2), 0.9, 0.06, pan=0.3)
    bus.add(bass(note_hz('A2'), 1.6), 0.96, 0.4)
    return _master(reverb(bus, wet=0.3, room=0.82, wrap=False), fade_out=0.5)


def _master(bus, fade_out=0.0, peak=0.85):
    """Gentle bus compression: the mix is brought to full scale and its loudest moments rounded off by a soft
    saturator; then one gain for both sides to the same peak."""
    m = max(max(map(abs, bus.left)), max(map(abs, bus.right)), 1e-9)
    left = [math.tanh(1.4 * v / m) for v in bus.left]
    right = [math.tanh(1.4 * v / m) for v in bus.right]
    if fade_out:
        n = frames(fade_out)
        for i in range(min(n, len(left))):
            g = (i / n) ** 2
            left[-1 - i] *= g
            right[-1 - i] *= g
    m = max(max(map(abs, left)), max(map(abs, right)), 1e-9)
    return [v * peak / m for v in left], [v * peak / m for v in right]


ALL = {
    'music_level': level_music,
    'music_map': map_music,
    'jingle_win': win_jingle,
    'jingle_lose': lose_jingle,
}
