"""Small synthesis kit for the game's sounds: oscillators, envelopes, filters, a plucked string, a room reverb,
and writing 16-bit WAV files. Python standard library only; signals are lists of floats at RATE, full scale 1."""
import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def note_hz(name):
    """'A4' → 440 Hz; sharps as '#', flats as 'b' ('Bb3')."""
    names = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semis = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        semis += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# Envelopes -------------------------------------------------------------------------------------------------------

def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack, decay to a sustain level, hold, release; times in seconds, n frames in all."""
    a, d, r = frames(attack), frames(decay), frames(release)
    h = n - a - d - r if hold is None else frames(hold)
    env = []
    for i in range(a):
        env.append((i + 1) / a)
    for i in range(d):
        env.append(1 - (1 - sustain) * (i + 1) / d)
    env.extend([sustain] * max(h, 0))
    for i in range(r):
        env.append(sustain * (1 - (i + 1) / r) ** 2)
    env.extend([0.0] * (n - len(env)))
    return env[:n]


def percussive(n, attack, decay_seconds):
    """A quick rise, then an exponential fall with time constant decay_seconds, closed smoothly at the end."""
    a = max(1, frames(attack))
    k = math.exp(-1 / (decay_seconds * RATE))
    env, level = [], 1.0
    tail = max(1, min(n // 8, frames(0.01)))
    for i in range(n):
        if i < a:
            v = math.sin(0.5 * math.pi * (i + 1) / a)
        else:
            level *= k
            v = level
        if i >= n - tail:
            v *= (n - i) / tail
        env.append(v)
    return env


# Oscillators -----------------------------------------------------------------------------------------------------

def tone(freq, seconds, harmonics=((1, 1.0),), vibrato=0.0, vibrato_hz=5.0, vibrato_delay=0.0, glide_to=None,
         phase=0.0):
    """Additive tone: harmonics are (multiple, amplitude). The pitch may glide exponentially to glide_to Hz.
    Whole-number harmonics are read from one wave table (fast); others are summed sample by sample."""
    n = frames(seconds)
    out = [0.0] * n
    top = max(freq, glide_to or freq) * (1 + vibrato)
    audible = [(m, a) for m, a in harmonics if top * m < RATE / 2.2] or [harmonics[0]]
    sin = math.sin
    if all(float(m).is_integer() for m, _ in audible):
        size = 4096
        table = [sum(a * sin(TAU * m * k / size) for m, a in audible) for k in range(size)]
        table.append(table[0])
        ph = (phase / TAU) % 1.0 * size
        for i in range(n):
            f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
            if vibrato:
                t = i / RATE
                if t > vibrato_delay:
                    f *= 1 + vibrato * min(1.0, (t - vibrato_delay) / 0.3) * sin(TAU * vibrato_hz * t)
            k = int(ph)
            frac = ph - k
            out[i] = table[k] + (table[k + 1] - table[k]) * frac
            ph += f * size / RATE
            if ph >= size:
                ph -= size
        return out
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato and t > vibrato_delay:
            f *= 1 + vibrato * min(1.0, (t - vibrato_delay) / 0.3) * sin(TAU * vibrato_hz * t)
        ph += TAU * f / RATE
        s = 0.0
        for mult, amp in audible:
            s += amp * sin(ph * mult)
        out[i] = s
    return out


def fm(freq, seconds, ratio, index, index_decay, detune=0.0):
    """Two-operator FM: bells (non-integer ratio) and electric pianos (ratio 1); the brightness decays."""
    n = frames(seconds)
    out = [0.0] * n
    sin = math.sin
    k = math.exp(-1 / (index_decay * RATE))
    idx = index
    wc = TAU * freq / RATE
    wm = TAU * freq * ratio / RATE
    wd = TAU * (freq + detune) / RATE
    for i in range(n):
        m = idx * sin(wm * i)
        out[i] = sin(wc * i + m) * (0.7 if detune else 1.0) + (0.3 * sin(wd * i + m) if detune else 0.0)
        idx *= k
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(frames(seconds))]


def pluck(freq, seconds, rng, brightness=0.5, decay=0.996):
    """Karplus-Strong plucked string: a burst of noise circulating through an averaging delay line."""
    n = frames(seconds)
    period = max(2, int(round(RATE / freq)))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the burst: a darker string starts from smoother noise.
    for _ in range(int((1 - brightness) * 4)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    mean = sum(buf) / period
    buf = [b - mean for b in buf]
    out = [0.0] * n
    j = 0
    for i in range(n):
        a = buf[j]
        nxt = buf[(j + 1) % period]
        buf[j] = decay * 0.5 * (a + nxt)
        out[i] = a
        j = (j + 1) % period
    return out


# Filters ---------------------------------------------------------------------------------------------------------

def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz, or a function of the frame index for a sweep."""
    y, out = 0.0, [0.0] * len(x)
    fixed = not callable(cutoff)
    a = 1 - math.exp(-TAU * cutoff / RATE) if fixed else 0.0
    for i, v in enumerate(x):
        if not fixed:
            a = 1 - math.exp(-TAU * cutoff(i) / RATE)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, center, q=2.0):
    """State-variable band-pass; center in Hz or a function of the frame index."""
    low = band = 0.0
    out = [0.0] * len(x)
    damp = 1.0 / q
    fixed = not callable(center)
    f = 2 * math.sin(math.pi * min(center, RATE / 6) / RATE) if fixed else 0.0
    for i, v in enumerate(x):
        if not fixed:
            f = 2 * math.sin(math.pi * min(center(i), RATE / 6) / RATE)
        high = v - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


# Combining -------------------------------------------------------------------------------------------------------

def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def gain(x, g):
    return [v * g for v in x]


def mix_into(dest, src, at=0, g=1.0, wrap=False):
    """Adds src into dest from frame `at`; with wrap, what runs past the end comes round to the start (loops)."""
    n = len(dest)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * g


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalize(x, peak=0.89):
    m = max(max(x), -min(x), 1e-9)
    return [v * peak / m for v in x]


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    a, b = frames(fade_in), frames(fade_out)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def loop_seamless(x, loop_seconds, crossfade_seconds):
    """Cuts a loop of loop_seconds out of a longer render: its end is crossfaded into its beginning, so playing it
    round and round has no seam. x must be at least loop + crossfade long."""
    n, c = frames(loop_seconds), frames(crossfade_seconds)
    out = x[:n]
    for i in range(c):
        w = i / c
        out[i] = x[i] * w + x[n + i] * (1 - w)
    return out


def saturate(x, drive=1.5):
    t = math.tanh(drive)
    return [math.tanh(v * drive) / t for v in x]


# Stereo ----------------------------------------------------------------------------------------------------------

class Stereo:
    """A stereo bus of a fixed length; mono sources are placed with a constant-power pan (-1 left … 1 right)."""

    def __init__(self, seconds=None, n=None):
        n = frames(seconds) if n is None else n
        self.left = [0.0] * n
        self.right = [0.0] * n

    def __len__(self):
        return len(self.left)

    def add(self, src, at_seconds, g=1.0, pan=0.0, wrap=False):
        angle = (pan + 1) * math.pi / 4
        at = frames(at_seconds)
        mix_into(self.left, src, at, g * math.cos(angle), wrap)
        mix_into(self.right, src, at, g * math.sin(angle), wrap)

    def add_stereo(self, other, g=1.0):
        for i in range(min(len(self), len(other))):
            self.left[i] += other.left[i] * g
            self.right[i] += other.right[i] * g


def reverb(bus, wet=0.25, room=0.82, damp=0.35, wrap=True):
    """A small Schroeder room (four combs and two all-passes a side, the right side's lines a little longer for
    width). `wet` is the echo's loudness against the dry sound (by RMS). With wrap the input runs twice round,
    so a looping piece carries its own echo across the seam."""
    combs = (1116, 1188, 1277, 1356)
    allpasses = (556, 441)
    wets = []
    for channel, src in enumerate((bus.left, bus.right)):
        extra = 23 * channel
        lines = [[0.0] * int((c + extra) * RATE / 44100) for c in combs]
        lows = [0.0] * 4
        pos = [0] * 4
        aps = [[0.0] * int((a + extra) * RATE / 44100) for a in allpasses]
        apos = [0, 0]
        n = len(src)
        out = [0.0] * n
        for p in range(2 if wrap else 1):
            for i in range(n):
                x = src[i]
                acc = 0.0
                for k in range(4):
                    line = lines[k]
                    y = line[pos[k]]
                    lows[k] = y * (1 - damp) + lows[k] * damp
                    line[pos[k]] = x + lows[k] * room
                    pos[k] = (pos[k] + 1) % len(line)
                    acc += y
                for k in range(2):
                    line = aps[k]
                    b = line[apos[k]]
                    line[apos[k]] = acc + b * 0.5
                    acc = b - acc
                    apos[k] = (apos[k] + 1) % len(line)
                out[i] = acc
        wets.append(out)

    def rms(x):
        return math.sqrt(sum(v * v for v in x) / max(1, len(x))) or 1e-9

    dry_level = (rms(bus.left) + rms(bus.right)) / 2
    wet_level = (rms(wets[0]) + rms(wets[1])) / 2
    g = wet * dry_level / wet_level
    result = Stereo(n=len(bus))
    result.left = [a + b * g for a, b in zip(bus.left, wets[0])]
    result.right = [a + b * g for a, b in zip(bus.right, wets[1])]
    return result


def reverb_mono(x, wet=0.2, room=0.7, damp=0.4):
    """The room for a mono effect: the sum of both sides, no wrap."""
    bus = Stereo(n=len(x))
    bus.left = list(x)
    bus.right = list(x)
    r = reverb(bus, wet, room, damp, wrap=False)
    return [(a + b) * 0.5 for a, b in zip(r.left, r.right)]


# Files -----------------------------------------------------------------------------------------------------------

def _pcm(v):
    v = max(-1.0, min(1.0, v))
    return int(round(v * 32767))


def write_wav(path, left, right=None):
    """16-bit PCM, mono when right is None."""
    with wave.open(path, 'wb') as w:
        w.setnchannels(1 if right is None else 2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        if right is None:
            data = struct.pack('<%dh' % len(left), *[_pcm(v) for v in left])
        else:
            inter = []
            for a, b in zip(left, right):
                inter.append(_pcm(a))
                inter.append(_pcm(b))
            data = struct.pack('<%dh' % len(inter), *inter)
        w.writeframes(data)


def rng_for(name):
    """Each sound has its own seeded generator, so one sound's change leaves the others as they were."""
    return random.Random(sum(ord(c) * 131 ** i for i, c in enumerate(name)) % (2 ** 31))
