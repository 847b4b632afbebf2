"""Sounds of the pieces some levels place beside airports (the portals and the Christmas sleigh) and of the intro's
logo. Mono signals."""
import math

from synth import (RATE, bandpass, fade_edges, fm, frames, highpass, mix_into, mul, noise, normalize, note_hz,
                   percussive, reverb_mono, rng_for, silence, tone)


def _shimmer(out, rng, start, seconds, low, high, rising):
    """A run of tiny bell grains whose pitches sweep from low to high (or back) over the given span."""
    count = 18
    for k in range(count):
        t = k / (count - 1)
        f = low * (high / low) ** (t if rising else 1 - t) * (1 + 0.03 * (rng.random() - 0.5))
        grain = mul(fm(f, 0.25, 2.0, 0.8, 0.08), percussive(frames(0.25), 0.002, 0.05))
        mix_into(out, grain, frames(start + t * seconds), 0.18)


def portal_in():
    """Something is drawn into a portal: a whoosh that narrows and rises, sucked in by a falling glimmer."""
    rng = rng_for('portal_in')
    seconds = 1.0
    n = frames(seconds)
    air = bandpass(noise(seconds, rng), lambda i: 300 + 2800 * (i / n) ** 1.6, 2.5)
    env = [math.sin(math.pi * min(1.0, i / (0.85 * n))) ** 1.2 for i in range(n)]
    out = [1.5 * air[i] * env[i] for i in range(n)]
    hum = tone(110, seconds, [(1, 1.0), (2, 0.4), (3, 0.2)], glide_to=330)
    mix_into(out, mul(hum, env), 0, 0.25)
    _shimmer(out, rng, 0.1, 0.7, note_hz('E5'), note_hz('E7'), rising=True)
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.8)


def portal_out():
    """Something comes out of a portal: a soft pop and a glimmer that tumbles down and widens away."""
    rng = rng_for('portal_out')
    seconds = 1.1
    n = frames(seconds)
    pop = tone(note_hz('A4'), 0.18, [(1, 1.0), (2, 0.3)], glide_to=note_hz('A3'))
    pop = mul(pop, percussive(len(pop), 0.002, 0.04))
    out = silence(seconds)
    mix_into(out, pop, 0, 0.9)
    air = bandpass(noise(seconds, rng), lambda i: 3200 - 2800 * (i / n) ** 0.7, 2.0)
    mix_into(out, mul(air, percussive(n, 0.01, 0.25)), 0, 1.3)
    _shimmer(out, rng, 0.02, 0.6, note_hz('E5'), note_hz('B6'), rising=False)
    return normalize(fade_edges(reverb_mono(out, 0.3)), 0.8)


def sleigh_bells():
    """The sleigh sets off: sleigh bells shaken twice a beat, ringing under a high chime."""
    rng = rng_for('sleigh_bells')
    seconds = 2.4
    out = silence(seconds + 0.6)
    for k in range(16):
        at = k * 0.15 + 0.01 * rng.random()
        for f in (2630, 3310, 4170):
            ring = mul(fm(f * (1 + 0.01 * rng.random()), 0.3, 1.41, 1.5, 0.05), percussive(frames(0.3), 0.001, 0.04))
            mix_into(out, ring, frames(at), 0.16 if k % 2 else 0.24)
        rattle = highpass(noise(0.05, rng), 5000)
        mix_into(out, mul(rattle, percussive(len(rattle), 0.001, 0.01)), frames(at), 0.3)
    for at, name in ((0.0, 'G6'), (0.6, 'E6'), (1.2, 'C6'), (1.8, 'G6')):
        chime = mul(tone(note_hz(name), 0.7, [(1, 1.0), (2.76, 0.2)]), percussive(frames(0.7), 0.002, 0.2))
        mix_into(out, chime, frames(at), 0.4)
    return normalize(fade_edges(reverb_mono(out, 0.25)), 0.8)


def logo():
    """The intro's logo appears: a rising arpeggio of soft bells over a held chord, a glimmer on top."""
    rng = rng_for('logo')
    seconds = 2.6
    out = silence(seconds + 0.8)
    for k, name in enumerate(('C5', 'E5', 'G5', 'C6', 'E6')):
        bell = mul(fm(note_hz(name), 0.9, 2.0, 0.6, 0.25), percussive(frames(0.9), 0.004, 0.35))
        mix_into(out, bell, frames(0.12 * k), 0.32)
    for name in ('C4', 'G4', 'E5'):
        pad = mul(tone(note_hz(name), seconds, [(1, 1.0), (2, 0.25)]),
                  [math.sin(math.pi * i / frames(seconds)) ** 2 for i in range(frames(seconds))])
        mix_into(out, pad, frames(0.1), 0.12)
    _shimmer(out, rng, 0.7, 0.9, note_hz('G6'), note_hz('E7'), rising=True)
    return normalize(fade_edges(reverb_mono(out, 0.35)), 0.7)


ALL = {
    'logo': logo,
    'portal_in': portal_in,
    'portal_out': portal_out,
    'sleigh_bells': sleigh_bells,
}
